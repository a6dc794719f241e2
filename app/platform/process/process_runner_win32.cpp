#include "platform/process/process_runner.h"

#include <windows.h>

#include "platform/system/wide_string.h"

namespace kelvane::platform {
namespace {

class Handle {
public:
    explicit Handle(HANDLE h = nullptr) : _h(h) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return _h; }
    HANDLE* out() { return &_h; }
    void reset() {
        if (_h && _h != INVALID_HANDLE_VALUE) CloseHandle(_h);
        _h = nullptr;
    }

private:
    HANDLE _h;
};

class AttributeList {
public:
    explicit AttributeList(DWORD count) {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, count, 0, &size);
        _buffer.assign(size, 0);
        _list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(_buffer.data());
        if (!InitializeProcThreadAttributeList(_list, count, 0, &size)) _list = nullptr;
    }
    ~AttributeList() {
        if (_list) DeleteProcThreadAttributeList(_list);
    }
    AttributeList(const AttributeList&) = delete;
    AttributeList& operator=(const AttributeList&) = delete;
    LPPROC_THREAD_ATTRIBUTE_LIST get() const { return _list; }

private:
    std::vector<unsigned char> _buffer;
    LPPROC_THREAD_ATTRIBUTE_LIST _list = nullptr;
};

ProcessResult failed(DWORD code) {
    ProcessResult r;
    r.startError = win32ErrorMessage(code);
    return r;
}

class Win32ProcessRunner final : public ProcessRunner {
public:
    ProcessResult run(const std::string& program, const std::vector<std::string>& args) noexcept override {
        try {
            return _run(program, args);
        } catch (const std::bad_alloc&) {
            ProcessResult r;
            r.startError = "out of memory";
            return r;
        }
    }

private:
    ProcessResult _run(const std::string& program, const std::vector<std::string>& args) {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        Handle readEnd, writeEnd;
        if (!CreatePipe(readEnd.out(), writeEnd.out(), &inherit, 0)) return failed(GetLastError());
        SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
        Handle nul(
            CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));
        if (nul.get() == INVALID_HANDLE_VALUE) return failed(GetLastError());

        // Only these two handles reach the child, not every inheritable
        // handle the process happens to hold.
        AttributeList attributes(1);
        HANDLE inherited[] = {nul.get(), writeEnd.get()};
        if (!attributes.get() || !UpdateProcThreadAttribute(attributes.get(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                            inherited, sizeof inherited, nullptr, nullptr)) {
            return failed(GetLastError());
        }
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup;
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = nul.get();
        startup.StartupInfo.hStdOutput = writeEnd.get();
        startup.StartupInfo.hStdError = writeEnd.get();
        startup.lpAttributeList = attributes.get();

        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::wstring commandLine = toWide(windowsCommandLine(argv));
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                            CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT | CREATE_UNICODE_ENVIRONMENT, nullptr,
                            nullptr, &startup.StartupInfo, &info)) {
            return failed(GetLastError());
        }
        Handle process(info.hProcess);
        Handle thread(info.hThread);
        writeEnd.reset();  // so the read below ends when the child closes its copy

        ProcessResult result;
        char buffer[4096];
        DWORD n = 0;
        while (ReadFile(readEnd.get(), buffer, sizeof buffer, &n, nullptr) && n > 0) {
            result.output.append(buffer, n);
        }
        WaitForSingleObject(process.get(), INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.get(), &code);
        result.exitCode = static_cast<int>(code);
        return result;
    }
};

}  // namespace

ProcessRunner& realProcessRunner() {
    static Win32ProcessRunner runner;
    return runner;
}

}  // namespace kelvane::platform
