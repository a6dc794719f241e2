// Any bytes as settings.json: read as empty or as the object it holds, every
// getter answers, and the first write keeps the old bytes aside.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "data/services/settings_store.h"
#include "fuzz_support.h"

using namespace kelvane;

namespace {
// Made once per process and shared by all its inputs, each of which overwrites the same
// settings.json.
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    char templ[] = "/tmp/kelvane-fuzz-settings-XXXXXX";
    if (!mkdtemp(templ)) fuzz::fail("no temporary folder");
    g_dir = templ;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const std::string file = g_dir + "/settings.json";
    // Removes what an earlier input may have left, so this one starts without a backup.
    std::remove((file + ".bak").c_str());
    {
        // The inner scope closes the stream, so the bytes are in the file before the store opens
        // it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        SettingsStore store(file);
        for (const char* key :
             {"schedule.enabled", "schedule.interval", "schedule.lastRunMs", "schedule.lastSkipMs", "locale"}) {
            // Each key goes through all three getters, whatever type the input gave it; the
            // answers are dropped.
            store.getBool(key);
            store.getInt(key);
            store.getString(key);
        }
        store.setString("locale", "en");
        store.flush();
    }
    // A second store, made after the first is gone, has only the file to read from.
    SettingsStore reread(file);
    if (reread.getString("locale") != "en") fuzz::fail("written setting not read back");
    return 0;
}
