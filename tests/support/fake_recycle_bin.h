#pragma once

#include "platform/recycle_bin/recycle_bin_contents.h"

namespace kelvane::test {

// A Recycle Bin whose contents and shell results the test chooses; counts
// the calls it gets.
class FakeRecycleBin final : public platform::RecycleBinContents {
public:
    platform::RecycleBinQuery nextQuery;  // returned by every query()
    long emptyStatus = 0;
    int queries = 0;
    int emptied = 0;

    platform::RecycleBinQuery query() override {
        ++queries;
        return nextQuery;
    }
    long empty() override {
        ++emptied;
        return emptyStatus;
    }
};

}  // namespace kelvane::test
