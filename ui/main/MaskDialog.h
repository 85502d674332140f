#pragma once
// The mask dialog: which files count as temporary. On the Standard page the user switches each
// of the eight standard masks on or off; on the Customer page the user types one extension
// instead. OK writes the choice into the preferences, for the next scan; any other way out
// changes nothing.
#include <array>
#include <string>

#include "app/Preferences.h"
#include "engine/MaskSet.h"
#include "system/Handles.h"
#include "system/TextMeasure.h"
#include "ui/common/Buttons.h"
#include "ui/common/CheckBox.h"
#include "ui/common/Edit.h"
#include "ui/common/Form.h"
#include "ui/common/HeaderControl.h"
#include "ui/common/HoverControls.h"
#include "ui/common/Image.h"
#include "ui/common/Label.h"
#include "ui/common/PageControl.h"
#include "ui/common/Panel.h"

// The hint of standard mask N (1..8) in state on/off, in the language: the description in
// guillemets and an empty line before the click instruction, when the mask has a description.
std::wstring MaskHintText(TLanguage language, int number, bool on);

class TMaskDialog : public TForm {
 public:
  static constexpr int FormClientWidth = 426;
  static constexpr int FormClientHeight = 369;  // 30 of it the age filter's row

  // Control identifiers, so tests and tools can find the controls.
  enum : int {
    idOk = IDOK,
    idClose = IDCANCEL,
    idImage1 = 101,  // ... idImage1 + 7: the pictures of masks 1..8
    idLabel1 = 111,  // ... idLabel1 + 7: the labels of masks 1..8
    idPageControl = 120,
    idHeader = 121,
    idEdit = 122,
    idFirstAid = 123,
    idTitle = 124,
    idMaskMode = 125,
    idUserTitle = 126,
    idFirst = 127,
    idMaskMax = 128,
    idFirstAidPanel = 129,
    idStandardPage = 130,
    idCustomerPage = 131,
    idAgeFilter = 132,
    idAgeDays = 133,
    idAgeDaysUnit = 134,
  };
  enum : int { pageStandard = 0, pageCustomer = 1 };

  // The dialog shows and, on OK, changes the preferences' masks and age filter.
  explicit TMaskDialog(TPreferences& preferences) : TForm(preferences), preferences_(preferences) {}

  // Creates the window hidden and sets it up from the preferences.
  void CreateMask();
  // Clears the activation flag, so the next activation runs the first-activation steps.
  void ResetActivation() { activated_ = false; }

  // The dialog's working copy of the standard selection; [N - 1] is mask N.
  const std::array<bool, StandardMaskCount>& DialogSelection() const { return dialogSelection_; }

  TRxLabel lblTitle;
  TBevel bvlTitle;
  TPanel pnlWorking;
  TLabel lblMaskMode;
  TPageControl PageControl;
  THeaderControl hdrMasks;
  std::array<TImage, StandardMaskCount> Images;
  std::array<THoverLabel, StandardMaskCount> maskLabels;
  TBevel bvlCustomer;
  TBevel spcAboveTitle;
  TRxLabel lblUser_Title;
  TBevel spcBelowTitle;
  TPanel pnlEditRow;
  TLabel lblFirst;
  TEdit edMask;
  TLabel lblMaskMax;
  TPanel pnlButtons;
  TPanel pnlFirstAid;
  TBevel bvlFirstAidLeft;
  TSpeedButton btnFirstAid;
  TBevel bvlFirstAidRight;
  THoverButton btnOk;
  THoverButton btnClose;
  // "Only files not changed for [N] days", above the buttons.
  TPanel pnlAge;
  TCheckBox chkAgeFilter;
  TEdit edAgeDays;
  TLabel lblAgeDays;

 protected:
  const wchar_t* ClassName() const override { return L"TfrmMask"; }
  void FormCreate() override;
  void FormActivate() override;
  bool EscapePressed() override;
  // Enter presses OK while it is enabled.
  bool EnterPressed() override;

 private:
  // Event handlers.
  void MaskClick(TWindow& sender);
  void btnOkClick();
  void CloseClick();
  void btnFirstAidClick();
  void PageControlChange();
  void PageControlDrawTab(HDC dc, const RECT& rect, int index, bool selected);
  void ComponentKeyPress(wchar_t& key);
  void ComponentChange();
  void EditMouseMove();
  // What a reader hears of mask index: a check box, on or off, with its description.
  void DescribeMask(int index, TAccessibleItem& item) const;

  void CreateControls();
  void CreateStandardPage(TPage& page);
  void CreateCustomerPage(TPage& page);
  void CreateButtonRow();
  void CreateAgeRow();
  void chkAgeFilterClick();
  // The age filter's choice in the dialog: on or off and a valid number of days (0: not valid).
  uint32_t DialogAgeDays() const;
  void SetUpMask(int number);
  void ShowMaskState(int number);
  // Enables OK exactly when confirming would change the mask set (see the page rules).
  void OkRule();
  bool StandardPageSelected() const;

  TPreferences& preferences_;
  std::array<bool, StandardMaskCount> dialogSelection_{};
  bool activated_ = false;
  // Widths of the age filter's label and of the mask field's text.
  TTextMeasure measure_;
};

// Creates the mask dialog, shows it modally and destroys it when it closes. The preferences
// change only when the user confirms with OK.
void ShowMaskDialog(TPreferences& preferences);
