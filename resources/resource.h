#pragma once
// Resource identifiers shared by the resource script and the code (ASCII only: windres).
#define IDI_SCOURLY 100

// Picture strips: the 21 menu pictures (16 x 16) and the mask dialog's two balls (32 x 32),
// each also drawn at 125, 150 and 200 %.
#define IDB_IMAGEMENU 110
#define IDB_IMAGELIST32 111
#define IDB_IMAGEMENU_20 112
#define IDB_IMAGEMENU_24 113
#define IDB_IMAGEMENU_32 114
#define IDB_IMAGELIST32_40 115
#define IDB_IMAGELIST32_48 116
#define IDB_IMAGELIST32_64 117

// The animated cursors, stored as complete RIFF "ACON" files (raw data).
#define IDR_ANI_BUSY 120
#define IDR_ANI_SIZENS 121
#define IDR_ANI_SIZEWE 122
#define IDR_ANI_MOVE 123

// Named resources: the cursors "CUR3DARROW" and "CUR3DHAND" and the WAV sounds
// "OrvoAbout", "OrvoRunning" and "OrvoIncorrec" (raw data) are looked up by name.
