#pragma once
// The off-screen canvas a form's windows paint on before their pixels go to the screen, kept
// for the form's life: a fresh bitmap for every paint costs the system new memory and its
// release each time (and, with it, interruptions of the program's other threads), and during a
// scan the labels repaint many times a second.
#include <windows.h>

#include <functional>

#include "system/Handles.h"

class TPaintCanvas {
 public:
  TPaintCanvas() = default;
  ~TPaintCanvas();
  TPaintCanvas(const TPaintCanvas&) = delete;
  TPaintCanvas& operator=(const TPaintCanvas&) = delete;

  // Paints width × height pixels with paint, on the canvas in the state of a new memory DC,
  // and copies them to target at (x, y). False, with nothing painted, when the canvas cannot
  // serve: it is in use by the paint that led here, or no bitmap that large can be made.
  bool PaintOnto(HDC target, int x, int y, int width, int height, const std::function<void(HDC)>& paint);

 private:
  bool Reserve(int width, int height);

  UniqueMemoryDC dc_;
  UniqueBitmap bitmap_;  // selected into dc_ once made
  HGDIOBJ firstBitmap_ = nullptr;  // the DC's own, selected back before bitmap_ goes
  int width_ = 0;
  int height_ = 0;
  bool inUse_ = false;
};

// Paints width × height pixels with paint off screen and copies them to target at (x, y): on
// the canvas when it can serve, else on a bitmap of its own, else (no memory for one) straight
// onto target, moved to (x, y).
void PaintOffscreen(TPaintCanvas* canvas, HDC target, int x, int y, int width, int height,
                    const std::function<void(HDC)>& paint);
