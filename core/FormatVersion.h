#pragma once

// Versions of the database file format. Every reader receives the version of its file and
// reads a field only from the version that introduced it: `if (version >= kVersionX)`.
// Name each such gate here, so that one grep finds every field a version brought in.

// The version written into every file of this build; newer files are refused.
inline constexpr int kFormatVersion = 490;

// Points and arrows: the reaction has a record of its own (before, a few words and tokens).
inline constexpr int kVersionReactionRecord = 15;
// Contents: the knowledge list follows the logics.
inline constexpr int kVersionKnowledgeList = 15;
// Code sections: the inline-functions section follows the classes section.
inline constexpr int kVersionInlineSection = 20;
// Contents: the model list follows the knowledge.
inline constexpr int kVersionModelList = 20;
// Display code: the map code follows the 3-D code.
inline constexpr int kVersionMapCode = 25;
// OperObj record: the box part follows the anchor (before, the object record alone).
inline constexpr int kVersionOperBox = 26;
// Reactions: the position line and the Base record precede the fact record.
inline constexpr int kVersionReactionPosition = 26;
// Contents: the template name follows the catalog.
inline constexpr int kVersionTemplateName = 26;
// Contents: the graphs and the networks follow the models.
inline constexpr int kVersionGraphList = 26;
// Repository index: each entry's id follows its name (before, the list files were read at once).
inline constexpr int kVersionRepositoryIds = 30;
// Logics: the disabled flag follows the reserved word.
inline constexpr int kVersionLogicDisabled = 26;
// Logics: the position of the icon in the view of all logics.
inline constexpr int kVersionLogicIcon = 38;
// Contents: the user classes in their list (before, the code of three of them).
inline constexpr int kVersionUserClasses = 40;
// Contents: the viewers follow the user classes.
inline constexpr int kVersionViewerList = 46;
// Viewers: the list of further source files of a viewer.
inline constexpr int kVersionViewerFiles = 164;
// OpenGL viewer: the window size (one number for both before the second), the pan and zoom
// flags, the entity-move flag.
inline constexpr int kVersionOpenGlSize = 49;
inline constexpr int kVersionOpenGlHeight = 96;
inline constexpr int kVersionOpenGlPanZoom = 237;
inline constexpr int kVersionOpenGlEntityMove = 390;
// Triton viewer: the sky-box flag after the mode.
inline constexpr int kVersionTritonSkyBox = 323;
// Qt viewer: the executable's name, then the OpenGL flag.
inline constexpr int kVersionQtExeName = 325;
inline constexpr int kVersionQtOpenGl = 326;
// Ostravel viewer: the HMI flag; from the second a text no longer written.
inline constexpr int kVersionOstravelHmi = 342;
inline constexpr int kVersionOstravelDroppedText = 371;
// Entities and scenarios: the list of orders.
inline constexpr int kVersionOrderList = 50;
// Parameter item: the nested flag follows the value, alone on its line.
inline constexpr int kVersionParamNested = 57;
// Logics: the parameter sets follow the groups.
inline constexpr int kVersionLogicInterface = 58;
// Diagram boxes: the entry and exit points follow the box line (before, states and operators
// wrote them first).
inline constexpr int kVersionBoxPoints = 64;
// Logics: the states follow the parameter sets.
inline constexpr int kVersionLogicStates = 64;
// Logics: the text notes follow the states.
inline constexpr int kVersionLogicLabels = 66;
// Events: scope code 2 (Group) was inserted; older scopes from 2 up move one up.
inline constexpr int kVersionGroupScope = 65;
// Points of the old layout: a third token holds the trigger's label.
inline constexpr int kVersionPointLabel = 65;
// Events: the scope argument follows the scope.
inline constexpr int kVersionScopeArgument = 68;
// Triggers: the code sections follow the tokens.
inline constexpr int kVersionTriggerCode = 71;
// Points: the trigger has a record of its own.
inline constexpr int kVersionTriggerRecord = 72;
// Object lists: the lock line of the list file.
inline constexpr int kVersionListLock = 73;
// Logics keep their groups (older files are grouped and renumbered on open).
inline constexpr int kVersionLogicGroups = 73;
// Logics: the watchers close the record.
inline constexpr int kVersionLogicWatchers = 76;
// Contents: the code flag tells whether the objects stand inline.
inline constexpr int kVersionCodeFlag = 74;
// Contents: the GIS viewer record follows the viewers.
inline constexpr int kVersionGisViewer = 81;
// The GIS viewer record of the catalog ends with an integer.
inline constexpr int kVersionGisViewerTail = 82;
// Contents: the batch runs follow the GIS viewer.
inline constexpr int kVersionBatchList = 104;
// Batch runs: the scenario name follows the radius, flags and runs line.
inline constexpr int kVersionBatchScenario = 287;
// Triggers: the distribution of the random delay.
inline constexpr int kVersionDistribution = 105;
// Parameter item: the default follows the value.
inline constexpr int kVersionParamDefault = 114;
// Parameter item: the kind code shares the line of the nested flag.
inline constexpr int kVersionParamKind = 120;
// User code: drawCone( became drawPie(.
inline constexpr int kVersionDrawPie = 127;
// User code: N_Loop, N_Stop and N_Continue became TN_Loop, TN_Stop and TN_Continue.
inline constexpr int kVersionTaskNodeNames = 129;
// Base record: the Root record, then the word and the lock on a line of their own.
inline constexpr int kVersionRootRecord = 138;
// Contents: the patterns follow the batch runs.
inline constexpr int kVersionPatternList = 153;
// Formations: a constant between the disabled flag and the wideness.
inline constexpr int kVersionFormationLine = 154;
// Patterns: the search paths follow the formations.
inline constexpr int kVersionSearchPaths = 303;
// Contents: the SQL schemas follow the patterns.
inline constexpr int kVersionSqlList = 172;
// SQL schemas: the disabled flag follows the icon position.
inline constexpr int kVersionSchemaDisabled = 175;
// Data tables: the action, drop-first and generate switches follow the disabled flag.
inline constexpr int kVersionTableAction = 177;
// SQL section: the connection's host, user and password.
inline constexpr int kVersionSqlConnection = 178;
// Table columns: the type-argument block precedes the description.
inline constexpr int kVersionColumnTypeArg = 179;
// Contents: the logger follows the SQL schemas.
inline constexpr int kVersionLoggerSection = 205;
// Logger: the graphics-events and user-data flags join the command-events flag.
inline constexpr int kVersionLoggerFlags = 450;
// Tasks: the restart flag closes the record.
inline constexpr int kVersionTaskRestart = 207;
// Templates: the logics and the knowledge follow the catalog.
inline constexpr int kVersionTemplateBehaviours = 208;
// Points: the disabled word.
inline constexpr int kVersionPointDisabled = 227;
// Contents: the shared catalog entities (-1 for one catalog per scenario).
inline constexpr int kVersionSharedCatalog = 276;
// Contents: the navigation section follows the logger.
inline constexpr int kVersionNavigation = 289;
// Navigation section: the orbits and the satellite catalogue follow the flight plans.
inline constexpr int kVersionNavigationOrbits = 383;
// Contents: the HMI design closes the file; the sprites are the database's, not each scenario's.
inline constexpr int kVersionHmiSection = 307;
// Diagram boxes: files after this version and before kVersionObjectColour carry the colour
// after the object record.
inline constexpr int kVersionBoxColour = 388;
// SQL section: the switch that disables it.
inline constexpr int kVersionSqlDisabled = 393;
// BaseObj record: the colour line closes it.
inline constexpr int kVersionObjectColour = 410;
// Arrows: the immediate flag.
inline constexpr int kVersionImmediate = 413;
// Synchros: the trigger delay in seconds on the time-mode line.
inline constexpr int kVersionSynchroSeconds = 414;
// Synchros: the exit-point word after the operator record.
inline constexpr int kVersionSynchroExitPoint = 28;
// User code: getBaseFreq( became getClockFreq(.
inline constexpr int kVersionClockFreq = 428;
// Execution rates save their fixed-Hz flag and base frequency.
inline constexpr int kVersionCycleRate = 429;
// Contents: files from here until kVersionBehaviourTreesGone hold a behaviour-tree list after the knowledge.
inline constexpr int kVersionBehaviourTrees = 465;
// User code: .since( became .time(.
inline constexpr int kVersionTimeCall = 483;
// Orders: the group token follows the name.
inline constexpr int kVersionOrderGroup = 487;

// Options, line 3: a dropped text precedes the flags, which lose two dropped values.
inline constexpr int kVersionOptionsOldText = 27;
// Options, line 3: the time control mode.
inline constexpr int kVersionOptionsRtcAccuracy = 29;
// Options, line 3: the overrun mode.
inline constexpr int kVersionOptionsRtcOverrun = 33;
// Options: line 3 loses its dropped text; the build and moving-entity line follows it.
inline constexpr int kVersionOptionsBuildLine = 46;
// Options, line 8: the watchers flag.
inline constexpr int kVersionOptionsWatchers = 76;
// Options, line 3: the runtime model update flag.
inline constexpr int kVersionOptionsRtIntfc = 100;
// Options: the default data-model and component list files.
inline constexpr int kVersionOptionsDefaultLists = 109;
// Options: the grid line.
inline constexpr int kVersionOptionsGrid = 123;
// Options: a dropped text after the grid line, until kVersionOptionsListNames.
inline constexpr int kVersionOptionsGridText = 128;
// Options, line 3: the cursor coordinates flag.
inline constexpr int kVersionOptionsMouseCoord = 131;
// Options, line 3: the cursor units (before, they follow the shown coordinates).
inline constexpr int kVersionOptionsMouseTypes = 145;
// Options: the generated language and the preprocessing of user code.
inline constexpr int kVersionOptionsGenType = 166;
// Options: the debug build flag.
inline constexpr int kVersionOptionsDebug = 168;
// Options: the welcome page.
inline constexpr int kVersionOptionsWelcome = 169;
// Options: the decimal-degree switches.
inline constexpr int kVersionOptionsDecimalDegrees = 210;
// Options: the optimisation level.
inline constexpr int kVersionOptionsOptimize = 218;
// Options: whole program optimisation.
inline constexpr int kVersionOptionsGlbOptimize = 236;
// Options: generating only the features and sprites in use.
inline constexpr int kVersionOptionsFeaOptimize = 263;
// Options: the zoom settings.
inline constexpr int kVersionOptionsZoom = 266;
// Options: generating only the components and data models in use.
inline constexpr int kVersionOptionsMdlOptimize = 268;
// Options: square surfaces in latitude-longitude.
inline constexpr int kVersionOptionsAspectLL = 276;
// Options: the list files by name; the welcome page read is kept (before, it is replaced).
inline constexpr int kVersionOptionsListNames = 310;
inline constexpr int kVersionOptionsWelcomeKept = 311;
// Options, line 3: the starting mode; versions 312 to 315 wrote line 3 without it.
inline constexpr int kVersionOptionsRtcStart = 311;
inline constexpr int kVersionOptionsRtcStartBack = 316;
// Options: the runtime entity handle.
inline constexpr int kVersionOptionsRtEntHdl = 331;
// Options: dynamic square surfaces.
inline constexpr int kVersionOptionsSsDyn = 395;
// Options: the entity symbol files.
inline constexpr int kVersionOptionsSymbolFiles = 416;
// Options, line 8: the clock base frequency (before, it follows the RTC base).
inline constexpr int kVersionOptionsClockFreq = 425;
// Options: the Pacific-centred map.
inline constexpr int kVersionOptionsPacificMap = 460;
// Options: a white map background is kept (before, it becomes the default grey).
inline constexpr int kVersionOptionsWhiteBackground = 479;

// User classes: the Player section.
inline constexpr int kVersionPlayerClasses = 45;
// User classes: the method list of a class.
inline constexpr int kVersionClassMethods = 138;
// Routines: the description section of a routine follows its data section.
inline constexpr int kVersionRoutineDescription = 305;
// User classes: positions are kept (before, a class right of 200 moves to (200, 400)).
inline constexpr int kVersionClassPositions = 166;
// User classes: the old opponent test of the methods section is rewritten before this version.
inline constexpr int kVersionOpponentTest = 235;
// Contents: the behaviour-tree list is gone.
inline constexpr int kVersionBehaviourTreesGone = 485;

// Web map record: the server and the style.
inline constexpr int kVersionWebMapServer = 462;
// Web map record: the hills flag and the service token.
inline constexpr int kVersionWebMapToken = 463;
// Web map record: the save-memory flag.
inline constexpr int kVersionWebMapSaveMemory = 464;
// Attached behaviours: the inactive-at-start flag follows the disabled flag.
inline constexpr int kVersionInactiveAtStart = 129;
// Attached behaviours: the orbit components are named "pSGP4" (before, "SGP4" or "Orbit_SGP4").
inline constexpr int kVersionOrbitComponentNames = 422;
// Attached behaviours: the two-body component is named "pTwoBody" (before, "pJ2").
inline constexpr int kVersionTwoBodyName = 451;
// Knowledge: the disabled flag follows the reserved word.
inline constexpr int kVersionKnowledgeDisabled = 26;
// Knowledge: the icon's position follows the flags.
inline constexpr int kVersionKnowledgePosition = 39;
// Knowledge: the parameter interface follows the contexts.
inline constexpr int kVersionKnowledgeInterface = 58;
// Knowledge: the text labels follow the interface.
inline constexpr int kVersionKnowledgeLabels = 66;
// Attached behaviours: the parameter sets follow the behaviour record (before, they sit before
// the definition line and there are no member, parent or inactive-at-start lines).
inline constexpr int kVersionBehaviourSets = 83;
// Attached models: the default size is 100 by 60 (before, a width of 140 was the default).
inline constexpr int kVersionModelSize = 89;
// Attached models: the colour is kept (before, they are coloured by their definition's kind).
inline constexpr int kVersionModelColour = 407;
// Data models: the component's parent-call rule follows its rate.
inline constexpr int kVersionComponentCallParent = 26;
// Data models: the interface variables follow the uses.
inline constexpr int kVersionDataModelInterface = 57;
// Data models: the model-only flag closes the box line.
inline constexpr int kVersionDataModelOnly = 61;
// Data models: the default size is 110 by 60 (before, a width of 120 was the default).
inline constexpr int kVersionDataModelSize = 89;
// Data models: the object-model item follows the interface variables.
inline constexpr int kVersionDataModelOmt = 156;
// Data models: the heading controller is named "HiHdgCtrl" (before, "HiYawCtrl").
inline constexpr int kVersionHeadingControl = 253;
// Data models: the instanciate flag closes the box line.
inline constexpr int kVersionDataModelInstanciate = 269;
// Components: the callback's resume case is named RELEASE.
inline constexpr int kVersionReleaseCase = 345;
// Data models: the headers of the military folder carry its name.
inline constexpr int kVersionMilitaryHeaders = 396;
// Data models: the reaction code and its accept flags close the record.
inline constexpr int kVersionDataModelReaction = 417;
// Models: the icon's place follows the reserved word.
inline constexpr int kVersionModelPlace = 39;
// Models: the text notes follow the data models.
inline constexpr int kVersionModelNotes = 66;
// Models: the M-file list follows the notes, then the Simulink and the GL Studio lists.
inline constexpr int kVersionModelMFiles = 180;
inline constexpr int kVersionModelSimulinks = 185;
inline constexpr int kVersionModelGlStudios = 194;
// GL Studio components: their own parameter sets close the record.
inline constexpr int kVersionGlStudioSets = 195;
// Model list: the MATLAB library name and M-file folder close the list, then the compile flag,
// then (between them) the MATLAB folder and compiler.
inline constexpr int kVersionMatlabSettings = 181;
inline constexpr int kVersionMatlabCompile = 184;
inline constexpr int kVersionMatlabPaths = 308;
// M-file components: the "Matlab Only" flag and the M-file path follow the data model, then the
// function name.
inline constexpr int kVersionMFileFields = 181;
inline constexpr int kVersionMFileFuncName = 183;
// Simulink components: the solver closes the record; until kVersionSolverNone its numbering
// has no "none" entry.
inline constexpr int kVersionSimulinkSolver = 188;
inline constexpr int kVersionSolverNone = 256;
// Tree nodes: the cycle rate follows the object record.
inline constexpr int kVersionTreeNodeRate = 459;
// Entity files: one behaviour-tree record from here until kVersionTreeAttachments.
inline constexpr int kVersionEntityTree = 458;
// Entity files: the behaviour-tree attachments replace the tree record, until
// kVersionBehaviourTreesGone.
inline constexpr int kVersionTreeAttachments = 465;
// Entity files: the labels read past with the trees end here too (458 to 484).
inline constexpr int kVersionEntityLabelsGone = 485;

// Plug-in calls: the map and topography calls' new names ("RasterDraw", "CoastDraw"); the user
// scenario call's ("ExtraDraw").
inline constexpr int kVersionPlugRaster = 47;
inline constexpr int kVersionPlugExtra = 109;
// Validation routines: the kind line; the while-running flag on it.
inline constexpr int kVersionValidKind = 176;
inline constexpr int kVersionValidRunning = 423;

// Entity core: the position line holds the heading in radians and the speed (before, degrees).
inline constexpr int kVersionEntityCore = 26;
// Entity core: the line of the writer's word.
inline constexpr int kVersionEntityWord = 30;
// Entity core: the shown flag follows the word.
inline constexpr int kVersionEntityShown = 31;
// Entity core: the clamped flag follows the shown flag.
inline constexpr int kVersionEntityClamped = 44;
// Entity core: the unit line and the member names.
inline constexpr int kVersionEntityUnit = 48;
// Entity core: the track settings.
inline constexpr int kVersionEntityTrack = 52;
// Track: a length above 50000 seconds no longer turns the track off.
inline constexpr int kVersionTrackLength = 61;
// Entity core: a flag says whether the track settings follow.
inline constexpr int kVersionEntityTrackFlag = 62;
// Entity core: the plan flag follows the track.
inline constexpr int kVersionEntityPlan = 137;
// Entity core: the unit line ends with the colour.
inline constexpr int kVersionEntityUnitColour = 214;
// Entity core: the move-members flag follows the clamped flag.
inline constexpr int kVersionEntityMoveMembers = 235;
// Entity core: the map handle's length and angle.
inline constexpr int kVersionEntityHandle = 300;
// Entity core: the geodetic line follows the position.
inline constexpr int kVersionEntityGeodetic = 403;
// Plans: the settings line (enabled, always display) follows the points.
inline constexpr int kVersionPlanSettings = 139;
// Plans: the settings line ends with restart at end.
inline constexpr int kVersionPlanRestart = 306;
// Plan points: no two-number line before the position (before, read and dropped).
inline constexpr int kVersionPlanPointNoSpare = 140;
// Plan points: the routine line holds the on-map flag.
inline constexpr int kVersionPlanPointOnMap = 141;
// Plan points: the hook line (hook id and kind) follows the parameters.
inline constexpr int kVersionPlanPointHook = 243;
// Plan points: the routine line ends with the connect flag.
inline constexpr int kVersionPlanPointConnect = 259;
// Plan points: the hook line ends with the grounded flag.
inline constexpr int kVersionPlanPointGrounded = 457;
// Entities: the short record of the entity files until here.
inline constexpr int kVersionEntityRecord = 48;
// Entities: the display line takes a word (the colour until kVersionEntityUnitColour).
inline constexpr int kVersionEntityDisplayWord = 25;
// Entities: the symbol value follows the symbol type.
inline constexpr int kVersionEntitySymbolValue = 29;
// Entities: the icon scale and rotation follow the symbol value.
inline constexpr int kVersionEntityIconScale = 86;
// Entities: the show-heading flag follows the show-name flag.
inline constexpr int kVersionEntityShowHeading = 87;
// Entities: the display line without the colour word ends with the rotation.
inline constexpr int kVersionEntityNoWord = 214;
// Entities: the show-heading-and-speed flag closes the display line.
inline constexpr int kVersionEntityHdgSpd = 217;
// Entities: the dynamic-scale flag closes the display line.
inline constexpr int kVersionEntityDynScale = 233;
// Entities: the place in the catalog diagram.
inline constexpr int kVersionEntityBox = 39;
// Entities: the model list follows the knowledge and the facts.
inline constexpr int kVersionEntityModels = 25;
// Entities: the class name token.
inline constexpr int kVersionEntityClass = 41;
// Entities: the icon file token.
inline constexpr int kVersionEntityIcon = 80;
// Entities: the 3-D model of the simulation (type and scale only in 142).
inline constexpr int kVersionEntitySim3d = 142;
// Entities: the azimuth and elevation of the 3-D models.
inline constexpr int kVersionEntity3dAngles = 143;
// Entities: the roll of the 3-D models.
inline constexpr int kVersionEntity3dRoll = 150;
// Entities: the 3-D model of the workstation.
inline constexpr int kVersionEntityGui3d = 151;
// Entities: the vertical offset of the 3-D models.
inline constexpr int kVersionEntity3dOffset = 167;
// Entities: the three offsets of the 3-D models (before, the vertical one).
inline constexpr int kVersionEntity3dOffsets = 486;
// Entities: the profile token.
inline constexpr int kVersionEntityProfile = 221;
// User code: "qxOsg::sim2osg(0, 0, ...)" became "osg::Vec3f(0,0,...)".
inline constexpr int kVersionVec3fCall = 350;
// Entities: the catalog key token.
inline constexpr int kVersionEntityCatalogKey = 381;
// Entities: the label lists close the record.
inline constexpr int kVersionEntityLabels = 415;
// Entities: the catalog reference follows the catalog key.
inline constexpr int kVersionEntityCatalogRef = 452;
// Groups: the re-entrant flag after the member lines.
inline constexpr int kVersionGroupReentrant = 42;

// Drawable areas (the AppWindow record): the frame size follows the size; the position as floats;
// the anchor; position and anchor as integers.
inline constexpr int kVersionAppWindowFrame = 199;
inline constexpr int kVersionAppWindowPosition = 241;
inline constexpr int kVersionAppWindowAnchor = 281;
inline constexpr int kVersionAppWindowIntegers = 283;

// The HMI design: the title, borderless and enabled flags replace the old view line; always on
// top; the automatic flag, then can-zoom, then the resizable and full-screen modes; a dropped
// four-float line from 239 to 280; the draw rate; the selectors and panels; the panels' windows;
// their code; their colours; the sprite names of the references.
inline constexpr int kVersionHmiRuntimeFlags = 241;
inline constexpr int kVersionHmiAlwaysOnTop = 242;
inline constexpr int kVersionHmiAutomatic = 201;
inline constexpr int kVersionHmiCanZoom = 238;
inline constexpr int kVersionHmiWindowModes = 240;
inline constexpr int kVersionHmiDroppedFloatsFirst = 239;
inline constexpr int kVersionHmiDroppedFloatsLast = 280;
inline constexpr int kVersionHmiDrawRate = 314;
inline constexpr int kVersionHmiPanels = 344;
inline constexpr int kVersionHmiPanelWindows = 373;
inline constexpr int kVersionHmiCode = 374;
inline constexpr int kVersionHmiColours = 375;
inline constexpr int kVersionHmiSpriteNames = 478;

// Text notes: the attached object's id and type close the record.
inline constexpr int kVersionNoteAttachment = 415;

// Winds: the temperature and pressure of a cell; a tube's flags and code; an area's values at
// its base; a tube's position, sampling, values and nodes (before, one cell record, dropped).
inline constexpr int kVersionWindCellWeather = 254;
inline constexpr int kVersionWindTubeFlags = 255;
inline constexpr int kVersionWindAreaValues = 302;
inline constexpr int kVersionWindTubeColumn = 453;

// HLA settings: the ambassador files follow the RTI options; then the tick rate closes the
// record (its fixed-Hz flag is kept from kVersionHlaFixedHz; before, it is set).
inline constexpr int kVersionHlaAmbassador = 53;
inline constexpr int kVersionHlaRate = 54;
inline constexpr int kVersionHlaFixedHz = 428;
// HLA settings: an ambassador header of the base ambassador is kept (before, the RTI's own
// files replace it).
inline constexpr int kVersionHlaOwnAmbassador = 143;
// HLA settings: the federate name follows the CRC host and the CRC line holds a reserved
// value; then the discard-path flag closes that line; then the tick times follow it.
inline constexpr int kVersionHlaFederateName = 230;
inline constexpr int kVersionHlaNoPath = 231;
inline constexpr int kVersionHlaTickTimes = 262;
// Navigation block: the three navigation database parameters, then with the item counter; the
// items added by the user; the items' own version line (before, the settings version).
inline constexpr int kVersionRNavParameters = 246;
inline constexpr int kVersionRNavItems = 248;
inline constexpr int kVersionRNavCounter = 301;
inline constexpr int kVersionRNavItemsVersion = 328;
// Two-line orbits before the orbit record: an old stored track, which files of version 400 on
// lack; the revolutions and the placement on the display line; the line of kind, mean anomaly
// and axes after the elements.
inline constexpr int kVersionOrbitWithoutOldTrack = 400;
inline constexpr int kVersionOrbitTrackOptions = 405;
inline constexpr int kVersionOrbitKindLine = 418;
// Two-line orbits write the orbit record before their element set.
inline constexpr int kVersionOrbitRecord = 420;
// Orbits: the third line splits into the two words and the line of mean anomaly, mean motion and
// axes; a dropped float closes the two words; the line of the epoch (before the true anomaly, the
// epoch alone), which files of version 450 lack.
inline constexpr int kVersionOrbitMeanMotion = 421;
inline constexpr int kVersionOrbitDroppedFloat = 422;
inline constexpr int kVersionOrbitEpoch = 433;
inline constexpr int kVersionOrbitTrueAnomaly = 436;
inline constexpr int kVersionOrbitWithoutEpoch = 450;
// The orbit list writes each orbit's kind before its record; before, every orbit is two-line.
inline constexpr int kVersionOrbitListKinds = 420;

// OMT object model: attribute and interaction transport texts; the model identification
// after the items; the object name before the OMT name; the tag; the hide-MOM flag; the DTD
// version; the data types' semantics; the record encoding; the enumeration's safe naming and
// size.
inline constexpr int kVersionOmtTransport = 116;
inline constexpr int kVersionOmtIdentification = 118;
inline constexpr int kVersionOmtName = 206;
inline constexpr int kVersionOmtTag = 209;
inline constexpr int kVersionOmtHideMom = 211;
inline constexpr int kVersionOmtDtdVersion = 222;
inline constexpr int kVersionOmtSemantics = 119;
inline constexpr int kVersionOmtEncoding = 212;
inline constexpr int kVersionOmtSafeNaming = 229;
inline constexpr int kVersionOmtEnumSize = 273;

// Flight point: the reference kind in a type id of its own (below, the type id was the kind);
// the reference kind on the distance line; the transition token, dropped from 500 and back
// from 507; the terminator radius, dropped from 500 and back from 519.
inline constexpr int kVersionFPointOwnType = 295;
inline constexpr int kVersionFPointRefKind = 296;
inline constexpr int kVersionFPointVia = 481;
inline constexpr int kVersionFPointTermRadius = 488;
inline constexpr int kVersionFPointGap = 500;
inline constexpr int kVersionFPointViaAgain = 507;
inline constexpr int kVersionFPointTermRadiusAgain = 519;

// Flight plan: the icon position after the display flag; reference kinds on every point; a
// white plan stays white.
inline constexpr int kVersionFPlanPosition = 291;
inline constexpr int kVersionFPlanPointKinds = 297;
inline constexpr int kVersionFPlanColour = 490;

// SOM entries: the Call section; the GUI section; the flags line (automatic); the Discover
// section; the Remove section; the Code section keeps "(string)"; the active flag; the class
// path; the spy flag.
inline constexpr int kVersionSomCall = 93;
inline constexpr int kVersionSomGui = 102;
inline constexpr int kVersionSomFlagsLine = 103;
inline constexpr int kVersionSomDiscover = 111;
inline constexpr int kVersionSomRemove = 112;
inline constexpr int kVersionSomCharPtr = 121;
inline constexpr int kVersionSomActiveFlag = 157;
inline constexpr int kVersionSomClassPath = 158;
inline constexpr int kVersionSomSpyFlag = 159;

// Federation items: the obsolete token after the rate (to 107); the parameter tree; the box
// line's sixth number; the data model name; the users; the seventh number; y kept from the
// axis (before, an absolute diagram y); the allow-runtime-entities flag.
inline constexpr int kVersionFedObsoleteToken = 34;
inline constexpr int kVersionFedTree = 101;
inline constexpr int kVersionFedBoxSix = 102;
inline constexpr int kVersionFedDataModel = 107;
inline constexpr int kVersionFedUsers = 108;
inline constexpr int kVersionFedBoxSeven = 110;
inline constexpr int kVersionFedAxisOffset = 113;
inline constexpr int kVersionFedAllowRt = 160;

// Sockets: the owner entity token follows the event name.
inline constexpr int kVersionSocketOwner = 34;
// Sockets: the cast joins the type, mode and port line.
inline constexpr int kVersionSocketCast = 304;
// Sockets: older records are placed by side and get the default box after loading.
inline constexpr int kVersionSocketPlaced = 316;
// Sockets, the geometry line: the trace flag and the config-file token follow the five box
// values; from kVersionSocketMsgData the use-MsgData flag follows the trace; files from
// kVersionSocketBoxOnly to kVersionSocketTraceAgain hold the five values alone again, then the
// trace; from kVersionSocketMonitor the seventh value is the monitor flag; from
// kVersionSocketAllFlags all eight.
inline constexpr int kVersionSocketTrace = 351;
inline constexpr int kVersionSocketMsgData = 354;
inline constexpr int kVersionSocketBoxOnly = 370;
inline constexpr int kVersionSocketTraceAgain = 381;
inline constexpr int kVersionSocketMonitor = 384;
inline constexpr int kVersionSocketAllFlags = 412;
// LAN manager: the disabled switch; the connect mode after the declarations; the source id
// and its filter; a source id of 1125 before kVersionLanSourceKept stands for none; the
// packing switch joins the connect mode.
inline constexpr int kVersionLanDisabled = 26;
inline constexpr int kVersionLanConnectMode = 257;
inline constexpr int kVersionLanSourceId = 386;
inline constexpr int kVersionLanPragmaPack = 431;
inline constexpr int kVersionLanSourceKept = 432;
// LAN exchange files: from this version the header's type id must be the file's kind.
inline constexpr int kVersionLanTypedHeader = 478;
// HLA manager record: two code blocks after the Definitions are gone; the force-generation
// flag on the counter line; a token after the Runtime block (to 229); the Regions, Pub-Sub and
// Synchro blocks with the placements, the synchronisation line and the start label; the
// Disconnect block and its placement; then the trace; the federation and runtime calls; the
// request-updates flag; the object model closes the record.
inline constexpr int kVersionHlaTwoBlocksGone = 53;
inline constexpr int kVersionHlaForceGeneration = 84;
inline constexpr int kVersionHlaRuntimeToken = 85;
inline constexpr int kVersionHlaRuntimeTokenGone = 230;
inline constexpr int kVersionHlaSections = 91;
inline constexpr int kVersionHlaDisconnect = 92;
inline constexpr int kVersionHlaTrace = 94;
inline constexpr int kVersionHlaCalls = 95;
inline constexpr int kVersionHlaRequestUpdates = 223;
inline constexpr int kVersionHlaObjectModel = 115;

// Networks: the lists of the HLA, DIS, STANAG 4586 and CIGI managers.
inline constexpr int kVersionHlaList = 26;
inline constexpr int kVersionDisList = 234;
inline constexpr int kVersionStanagList = 319;
inline constexpr int kVersionCigiList = 392;
// The PDU record's link name.
inline constexpr int kVersionPduLinkName = 34;

// CIGI manager: the ports line, the callback and runtime sections with the service, the
// IG-control section, the includes section, the terrain line (the IG-control section read
// before it is its default text).
inline constexpr int kVersionCigiPorts = 391;
inline constexpr int kVersionCigiCallbacks = 470;
inline constexpr int kVersionCigiIgCtrl = 471;
inline constexpr int kVersionCigiIncludes = 474;
inline constexpr int kVersionCigiTerrain = 480;
// CIGI packets: the on-message name; the node record (before, the box on the flags line); the
// entry point in the file (before, one is added on load); the once flag; the obsolete token
// gone.
inline constexpr int kVersionCigiPktOnMessage = 456;
inline constexpr int kVersionCigiPktNode = 468;
inline constexpr int kVersionCigiPktEntry = 469;
inline constexpr int kVersionCigiPktOnce = 472;
inline constexpr int kVersionCigiPktTokenGone = 473;
// STANAG 4586 lists: the link's address and port; the definitions' source, latency, push/pull,
// import mark and levels, and their fields' defaults and bounds.
inline constexpr int kVersionStanagAddress = 320;
inline constexpr int kVersionStanagDefAttributes = 340;
