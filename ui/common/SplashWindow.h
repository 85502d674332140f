#pragma once
// The splash window: "Loading" beside the program's icon, shown while the program starts and
// released by the main window when it is first activated.
#include <memory>

#include "system/Handles.h"
#include "ui/common/Form.h"
#include "ui/common/Image.h"
#include "ui/common/Label.h"
#include "ui/common/Panel.h"

class TSplashWindow : public TForm {
 public:
  // Client area of the splash window.
  static constexpr int FormWidth = 345;
  static constexpr int FormHeight = 108;

  // Creates the window hidden, without a border, always on top and centred.
  void CreateLoading();

  TPanel pnlOuter;  // olive, lowered inner bevel, 10-pixel border
  TPanel pnlInner;  // white, 10-pixel border
  TImage imgIcon;
  TRxLabel lblLoading;

 protected:
  const wchar_t* ClassName() const override { return L"TfrmLoading"; }
  void FormCreate() override;
  void FormShow() override;
};

// The start-up's first step: creates the splash window with the program's cursors, shows it and
// paints it at once.
std::unique_ptr<TSplashWindow> ShowLoading(const TCursorSet& cursors);
