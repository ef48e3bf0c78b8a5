#pragma once

// Stand-in of the engine's STANAG 4586 interface component.

class Interface4586 {};
