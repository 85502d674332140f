// The per-item file operation of Windows Vista on: the shell tells the program about each item
// right before and right after it acts on it.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "system/ComScope_win.h"
#include "system/Handles.h"
#include "system/NoWindowsOnThread_win.h"
#include "system/RecycleItemByItem_win.h"
#include "system/RemovalSteps_win.h"

namespace {


// Hears of each item from the shell: the last check right before it acts, what it did after.
// Lives on the stack for one operation; the shell's references end with the operation.
class tItemSink : public IFileOperationProgressSink {
 public:
  tItemSink(const std::vector<tRecycleItem>& items, tRecycleOutcome& outcome) : items_(items), outcome_(outcome) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IFileOperationProgressSink)) {
      *object = static_cast<IFileOperationProgressSink*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE PreDeleteItem(DWORD flags, IShellItem* item) override {
    const size_t index = IndexOf(item);
    // Nothing but the program's own items is ever acted on.
    if (index == NoItem) return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    // Without this flag the shell is about to delete the item for good: it is left in place,
    // and the operation (this item and the ones after it) stops.
    if (!(flags & TSF_DELETE_RECYCLE_IF_POSSIBLE)) {
      outcome_.Fates[index] = tRecycleFate::NotRecyclable;
      return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    }
    if (items_[index].StillTheCheckedFile && !items_[index].StillTheCheckedFile()) {
      outcome_.Fates[index] = tRecycleFate::ChangedBefore;
      return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PostDeleteItem(DWORD, IShellItem* item, HRESULT result, IShellItem* inBin) override {
    const size_t index = IndexOf(item);
    if (index == NoItem) return S_OK;
    if (SUCCEEDED(result) && inBin) {
      outcome_.Fates[index] = tRecycleFate::Moved;
    } else {
      // A success without an item in the bin would be a deletion for good: the verdict looks at
      // the held file and says so; a failure keeps its code.
      outcome_.Fates[index] = SUCCEEDED(result) ? tRecycleFate::Unknown : tRecycleFate::Failed;
      outcome_.Codes[index] = uint32_t(HRESULT_CODE(result));
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE StartOperations() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FinishOperations(HRESULT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PreRenameItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostRenameItem(DWORD, IShellItem*, LPCWSTR, HRESULT, IShellItem*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PreMoveItem(DWORD, IShellItem*, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostMoveItem(DWORD, IShellItem*, IShellItem*, LPCWSTR, HRESULT, IShellItem*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PreCopyItem(DWORD, IShellItem*, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostCopyItem(DWORD, IShellItem*, IShellItem*, LPCWSTR, HRESULT, IShellItem*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PreNewItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostNewItem(DWORD, IShellItem*, LPCWSTR, LPCWSTR, DWORD, HRESULT, IShellItem*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UpdateProgress(UINT, UINT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResetTimer() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PauseTimer() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResumeTimer() override { return S_OK; }

 private:
  static constexpr size_t NoItem = size_t(-1);

  // The shell goes through the items in order: the next one is looked at first.
  size_t IndexOf(IShellItem* item) {
    CoTaskMemPtr<wchar_t> path;
    if (!item || FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, path.Put())) || !path) return NoItem;
    const std::wstring name(path.Get());
    for (size_t k = 0; k < items_.size(); ++k) {
      const size_t index = (next_ + k) % items_.size();
      if (removal::SamePathIgnoringCase(items_[index].Path, name)) {
        next_ = index;
        return index;
      }
    }
    return NoItem;
  }

  const std::vector<tRecycleItem>& items_;
  tRecycleOutcome& outcome_;
  size_t next_ = 0;
};

}  // namespace

bool RecycleItemByItem(const std::vector<tRecycleItem>& items, tRecycleOutcome& outcome) {
  TComScope com;
  if (!com.Usable()) return false;
  ComPtr<IFileOperation> operation;
  if (FAILED(CoCreateInstance(CLSID_FileOperation, nullptr, CLSCTX_ALL, IID_PPV_ARGS(operation.Put()))) ||
      !operation)
    return false;
  // Recycle, and never a window: no progress, no error box, no question. Windows 7 has no
  // FOFX_RECYCLEONDELETE; FOF_ALLOWUNDO says the same there. Should the shell ever mean to
  // destroy an item without telling the sink first, it must ask (FOF_WANTNUKEWARNING), and the
  // thread's guard refuses the question: a No.
  constexpr DWORD Quiet =
      FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_NOCONFIRMMKDIR | FOF_ALLOWUNDO | FOF_WANTNUKEWARNING;
  if (FAILED(operation->SetOperationFlags(Quiet | FOFX_RECYCLEONDELETE)) &&
      FAILED(operation->SetOperationFlags(Quiet)))
    return false;
  // Every item must be queued before anything is done, or nothing is.
  std::vector<ComPtr<IShellItem>> shellItems(items.size());
  for (size_t i = 0; i < items.size(); ++i)
    if (FAILED(SHCreateItemFromParsingName(items[i].Path.c_str(), nullptr, IID_PPV_ARGS(shellItems[i].Put()))))
      return false;
  for (const ComPtr<IShellItem>& item : shellItems)
    if (FAILED(operation->DeleteItem(item.Get(), nullptr))) return false;

  outcome.Fates.assign(items.size(), tRecycleFate::NotReached);
  outcome.Codes.assign(items.size(), 0);
  tItemSink sink(items, outcome);
  DWORD cookie = 0;
  if (FAILED(operation->Advise(&sink, &cookie))) return false;
  TNoWindowsOnThisThread noWindows;
  if (!noWindows.Active()) {
    operation->Unadvise(cookie);
    return false;
  }
  const HRESULT performed = operation->PerformOperations();
  operation->Unadvise(cookie);
  if (performed == E_NOTIMPL) return false;
  BOOL aborted = FALSE;
  operation->GetAnyOperationsAborted(&aborted);
  outcome.Result = SUCCEEDED(performed) ? 0 : int(HRESULT_CODE(performed));
  outcome.Aborted = aborted || performed == HRESULT_FROM_WIN32(ERROR_CANCELLED) || performed == E_ABORT;
  return true;
}

bool ShellChecksEachItem() {
  TComScope com;
  if (!com.Usable()) return false;
  // Some systems make the object but implement none of it (Wine 8).
  ComPtr<IFileOperation> operation;
  return SUCCEEDED(CoCreateInstance(CLSID_FileOperation, nullptr, CLSCTX_ALL, IID_PPV_ARGS(operation.Put()))) &&
         operation && SUCCEEDED(operation->SetOperationFlags(FOF_NOCONFIRMATION | FOF_SILENT | FOF_ALLOWUNDO));
}
