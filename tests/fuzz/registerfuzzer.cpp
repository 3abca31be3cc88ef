// SPDX-License-Identifier: GPL-3.0-or-later
// The register: whatever a CYC.DAT holds, loading it, saving it and loading
// the saved file again gives the same records. Every load puts the file's
// last line first, so each round trip turns the order around, and two give
// back the order of the first load.
#include "fuzzcheck.h"
#include "people/personlist.h"
#include "scratchfile.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

using Record = std::tuple<QString, int, int, int>;

std::vector<Record> recordsOf(const PersonList& list) {
    std::vector<Record> records;
    list.forEach([&records](const PersonRecord& r) {
        records.emplace_back(r.name(), r.birth.day, r.birth.month, r.birth.year);
    });
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file(QStringLiteral("CYC.DAT"));
    file.write(data, size);

    PersonList list;
    list.load(file.path());
    const std::vector<Record> loaded = recordsOf(list);
    check(list.save(file.path()).ok, "the register could not be saved");

    list.load(file.path());
    std::vector<Record> reloaded = recordsOf(list);
    std::reverse(reloaded.begin(), reloaded.end());
    check(reloaded == loaded, "the saved register reads back as other records");
    check(list.save(file.path()).ok, "the register could not be saved again");
    list.load(file.path());
    check(recordsOf(list) == loaded, "the register saved twice reads back as other records");
    return 0;
}
