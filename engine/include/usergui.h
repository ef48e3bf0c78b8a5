#pragma once

// The user interface a generated federate's code source includes. Not built yet: it declares
// nothing, the generated federates call none of it.
