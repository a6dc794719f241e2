#include <windows.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <algorithm>
#include <vector>

#include "core/utils/logger.h"
#include "core/utils/windows_path.h"
#include "platform/shell/com_apartment.h"
#include "platform/shell/com_ref.h"
#include "platform/recycle_bin/recycle_bin_move.h"
#include "platform/recycle_bin/shell_recycle_win32.h"
#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

// Watches one delete operation. Lives on the caller's stack for the length
// of PerformOperations, so its reference count only has to be honest.
class RecycleSink final : public IFileOperationProgressSink {
public:
    ShellDeleteReport report;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IFileOperationProgressSink) {
            *out = static_cast<IFileOperationProgressSink*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --_refs; }

    HRESULT STDMETHODCALLTYPE PreDeleteItem(DWORD flags, IShellItem*) override {
        if (shellMayDelete(flags)) return S_OK;
        report.refusedPermanent = true;
        return E_ABORT;
    }
    HRESULT STDMETHODCALLTYPE PostDeleteItem(DWORD, IShellItem*, HRESULT result, IShellItem*) override {
        report.postDeleteSeen = true;
        report.postDeleteResult = result;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE StartOperations() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE FinishOperations(HRESULT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PreRenameItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PostRenameItem(DWORD, IShellItem*, LPCWSTR, HRESULT, IShellItem*) override {
        return S_OK;
    }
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
    ULONG _refs = 1;
};

// The call the design started from. SHFileOperationW deletes for good what
// the bin cannot take and still reports success, so it only serves where
// IFileOperation is not implemented (Wine 8).
int moveWithShFileOperation(const std::wstring& wide, bool& aborted) {
    // A double-NUL-terminated list with exactly one entry.
    std::vector<wchar_t> from(wide.size() + 2, L'\0');
    std::copy(wide.begin(), wide.end(), from.begin());
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = nullptr;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.data();
    operation.pTo = nullptr;
    // FOF_ALLOWUNDO sends it to the Recycle Bin; the rest keeps every window shut.
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI;
    operation.fAnyOperationsAborted = FALSE;
    int rc = SHFileOperationW(&operation);
    aborted = operation.fAnyOperationsAborted != FALSE;
    return rc;
}

}  // namespace

FileOperationAttempt recycleThroughFileOperation(IFileOperation& operation, IShellItem& item) {
    FileOperationAttempt attempt;
    RecycleSink sink;
    DWORD cookie = 0;
    HRESULT hr = operation.SetOperationFlags(FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | FOF_NOERRORUI |
                                             FOFX_RECYCLEONDELETE);
    if (SUCCEEDED(hr)) hr = operation.Advise(&sink, &cookie);
    if (SUCCEEDED(hr)) {
        hr = operation.DeleteItem(&item, nullptr);
        if (SUCCEEDED(hr)) hr = operation.PerformOperations();
        BOOL aborted = FALSE;
        if (hr != E_NOTIMPL && SUCCEEDED(operation.GetAnyOperationsAborted(&aborted))) {
            attempt.report.anyAborted = aborted != FALSE;
        }
        operation.Unadvise(cookie);
    }
    attempt.unimplemented = hr == E_NOTIMPL;
    attempt.report.performResult = hr;
    attempt.report.refusedPermanent = sink.report.refusedPermanent;
    attempt.report.postDeleteSeen = sink.report.postDeleteSeen;
    attempt.report.postDeleteResult = sink.report.postDeleteResult;
    return attempt;
}

bool shellMoveToRecycleBin(const std::string& path, const std::string& tag, bool logAborted) {
    auto fail = [&](long rc, bool aborted) {
        AppLogger::warn("SHFileOperation(" + path + ") rc=" + std::to_string(rc) +
                            (logAborted ? " aborted=" + std::to_string(aborted ? 1 : 0) : ""),
                        tag);
        return false;
    };
    // The shell takes plain paths only: a root typed as "C:/Users/me" or
    // "D:\x\." left every move failing. Win32 folds "/" and "." segments the
    // same way when it opens the file, so the text still names the object
    // the caller checked; a "\\?\" path means every character literally.
    const bool literal = path.rfind(R"(\\?\)", 0) == 0 || path.rfind(R"(\\.\)", 0) == 0;
    std::wstring wide = toWide(literal ? path : normalizeWindowsPath(path));
    // The shell expands * and ? in the source list, which would move files
    // nobody chose; no real file name contains them.
    if (wide.empty() || wide.find_first_of(L"*?") != std::wstring::npos) return fail(ERROR_INVALID_NAME, false);

    ComApartment apartment;
    ComRef<IFileOperation> operation;
    ComRef<IShellItem> item;
    HRESULT hr = CoCreateInstance(CLSID_FileOperation, nullptr, CLSCTX_ALL, IID_IFileOperation, operation.put());
    if (SUCCEEDED(hr)) {
        hr = SHCreateItemFromParsingName(wide.c_str(), nullptr, IID_IShellItem, item.put());
        // The shell cannot name it (it does not exist, or the text is no path).
        if (FAILED(hr)) return fail(hr, false);
        FileOperationAttempt attempt = recycleThroughFileOperation(*operation.get(), *item.get());
        if (!attempt.unimplemented) {
            switch (judgeShellDelete(attempt.report)) {
                case ShellRecycleVerdict::moved: return true;
                case ShellRecycleVerdict::notRecyclable:
                    AppLogger::warn("not moved: the Recycle Bin cannot take " + path, tag);
                    return false;
                case ShellRecycleVerdict::failed: return fail(attempt.report.performResult, attempt.report.anyAborted);
            }
        }
    }
    // Wine's SHFileOperationW moves what a link points to instead of the
    // link, so a link is never handed to it.
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(wide.c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        FindClose(find);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return fail(ERROR_NOT_SUPPORTED, false);
    }
    bool aborted = false;
    int rc = moveWithShFileOperation(wide, aborted);
    if (rc != 0) return fail(rc, aborted);
    return !aborted;
}

}  // namespace kelvane::platform
