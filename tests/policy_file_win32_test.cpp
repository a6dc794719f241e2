// The trust in a policy file on Windows: its owner and its DACL, as set
// here through the security API. Wine 8 keeps neither for a file (it makes
// them up from the Unix owner and mode), so there only the first case runs.
#include "platform/files/policy_file.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include "platform/system/wide_string.h"
#include "support/temp_dir.h"

namespace kelvane {
namespace {

// The owner's SID as text.
std::string ownerOf(const std::string& path) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring wide = platform::toWidePath(path);
    if (GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return {};
    LPWSTR text = nullptr;
    std::string sid;
    if (ConvertSidToStringSidW(owner, &text)) sid = platform::toUtf8(text);
    LocalFree(text);
    LocalFree(descriptor);
    return sid;
}

// Sets the owner and a protected DACL given in SDDL; false when refused.
bool setSecurity(const std::string& path, const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    PSID owner = nullptr;
    PACL dacl = nullptr;
    BOOL defaulted = FALSE, present = FALSE;
    GetSecurityDescriptorOwner(descriptor, &owner, &defaulted);
    GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
    std::wstring wide = platform::toWidePath(path);
    const DWORD rc = SetNamedSecurityInfoW(
        wide.data(), SE_FILE_OBJECT,
        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, owner, nullptr,
        dacl, nullptr);
    LocalFree(descriptor);
    return rc == ERROR_SUCCESS;
}

TEST(PolicyFile, TrustedOnlyWhenAdministratorsOwnItAndAloneMayChangeIt) {
    test::TempDir dir;
    const std::string path = dir.writeText("policy.json", "{}");
    // Made by the user running the test, in a folder the user may write.
    EXPECT_TRUE(platform::whyNotAdminOnly(path));
    EXPECT_TRUE(platform::machinePolicyFile()->ends_with("\\Kelvane\\policy.json"));
    ASSERT_TRUE(setSecurity(path, L"O:BAD:P(A;;FA;;;BA)"));
    if (ownerOf(path) != "S-1-5-32-544") GTEST_SKIP() << "this system does not keep a file's owner";
    struct Case {
        const wchar_t* sddl;
        const char* why;  // nullptr: trusted
    };
    const Case cases[] = {
        {L"O:BAD:P(A;;FA;;;BA)(A;;FA;;;SY)(A;;FR;;;BU)", nullptr},
        {L"O:SYD:P(A;;FA;;;SY)(A;;FR;;;WD)", nullptr},
        {L"O:BAD:P(A;;FA;;;BA)(A;;FW;;;BU)", "writable by others than administrators"},
        {L"O:BAD:P(A;;FA;;;BA)(A;;GA;;;WD)", "writable by others than administrators"},
        {L"O:BUD:P(A;;FA;;;BA)", "not owned by administrators"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(setSecurity(path, c.sddl)) << platform::toUtf8(c.sddl);
        const auto verdict = platform::whyNotAdminOnly(path);
        if (c.why) {
            EXPECT_EQ(verdict, c.why) << platform::toUtf8(c.sddl);
        } else {
            EXPECT_FALSE(verdict) << platform::toUtf8(c.sddl) << ": " << *verdict;
        }
    }
    setSecurity(path, L"O:BAD:P(A;;FA;;;WD)");  // so the folder can go
}

}  // namespace
}  // namespace kelvane
