#pragma once
// Resource identifiers shared by the resource script and the code (ASCII only: windres).
#define IDI_SCOURLY 100
