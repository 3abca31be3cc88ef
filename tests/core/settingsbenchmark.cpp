// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingsprofile.h"
#include "platform/files/atomicfile.h"
#include "platform/files/profilestore.h"
#include "platform/files/regularfile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The program's own entries of a run that shows two persons, then the
// given number of hand-written sections of one entry each.
QByteArray profileWithSections(int sections) {
    QByteArray file = "[Cyclarin]\nLanguage=0\nNumDays=40\n"
                      "LDay1=3\nLMonth1=4\nLYear1=1970\nName1=Anna\n"
                      "LDay2=9\nLMonth2=12\nLYear2=1988\nName2=Ben\n";
    // Each section adds two lines: [Hand0] with its entry takes 18 bytes, and 5000 sections make a
    // file of about 104 kB.
    for (int k = 0; k < sections; ++k)
        file += "[Hand" + QByteArray::number(k) + "]\nKey=value\n";
    return file;
}

// A generated profile on disk that lasts as long as the object. It keeps its contents in memory
// too, so that reset can put the file back after a run has rewritten it.
class ProfileFile {
public:
    explicit ProfileFile(int sections) : path_(dir_.filePath(QStringLiteral("CYC.INI"))) {
        contents_ = profileWithSections(sections);
        reset();
    }
    void reset() const { AtomicFile::write(path_, contents_); }
    const QString& path() const { return path_; }
    qsizetype size() const { return contents_.size(); }

private:
    // Has to stay ahead of path_: members are initialised in the order of their declaration, and
    // the constructor builds path_ from dir_.
    QTemporaryDir dir_;
    QString path_;
    QByteArray contents_;
};

// Every read that start-up makes: the application, the main window, the
// legend and the chart.
void readAsStartUpDoes(const SettingsProfile& settings) {
    // The results are not used, so DoNotOptimize is what keeps the compiler from dropping the
    // reads.
    benchmark::DoNotOptimize(settings.readNumber(ProfileKey::Language, 0));
    benchmark::DoNotOptimize(settings.readPosition(ProfileKey::MainPos));
    benchmark::DoNotOptimize(settings.readDisplayOptions());
    benchmark::DoNotOptimize(settings.readSwitch(ProfileKey::LegendVisible, 1));
    benchmark::DoNotOptimize(settings.readPosition(ProfileKey::LegendPos));
    for (int k = 1; k <= 9; ++k)
        benchmark::DoNotOptimize(
            settings.readSwitch(ProfileKey::forSlot(ProfileKey::InterpretationVisible, k), 0));
    benchmark::DoNotOptimize(settings.readNumber(ProfileKey::NumDays, 31));
    // The file fills slots 1 and 2; for the other seven the reads find no entry and give the
    // default.
    for (int k = 1; k <= 9; ++k)
        for (const QString& key : {ProfileKey::LDay, ProfileKey::LMonth, ProfileKey::LYear})
            benchmark::DoNotOptimize(settings.readNumber(ProfileKey::forSlot(key, k), 0));
    for (int k = 1; k <= 2; ++k)
        benchmark::DoNotOptimize(
            settings.readText(ProfileKey::forSlot(ProfileKey::Name, k), QString(), 250));
}

// Every write of the main window's close and the chart's save, then the
// close of the profile.
void writeAsTheEndDoes(SettingsProfile& settings, ProfileStore& store) {
    WindowPosition position;
    position.x = 100;
    position.y = 200;
    position.cx = 640;
    position.cy = 480;
    settings.writePosition(ProfileKey::MainPos, position);
    settings.writePosition(ProfileKey::LegendPos, position);
    settings.writeSwitch(ProfileKey::LegendVisible, true);
    for (int k = 1; k <= 9; ++k)
        settings.writeSwitch(ProfileKey::forSlot(ProfileKey::InterpretationVisible, k), false);
    // Language goes from 0 to 1 and NumDays below from 40 to 41, so the profile really differs
    // from its file when it is closed.
    settings.writeNumber(ProfileKey::Language, 1);
    settings.writeDisplayOptions(DisplayOptions{});
    settings.writeText(ProfileKey::NumDays, QStringLiteral("41"));
    for (int k = 1; k <= 9; ++k) {
        const bool used = k <= 2;
        // Gives a null text for slots 3 to 9, whatever number is passed; the first two slots get
        // the number itself.
        const auto number = [used](int value) { return used ? QString::number(value) : QString(); };
        settings.writeText(ProfileKey::forSlot(ProfileKey::LDay, k), number(k));
        settings.writeText(ProfileKey::forSlot(ProfileKey::LMonth, k), number(3));
        settings.writeText(ProfileKey::forSlot(ProfileKey::LYear, k), number(1970));
        settings.writeText(ProfileKey::forSlot(ProfileKey::Name, k),
                           used ? QStringLiteral("Person") : QString());
    }
    // Part of what is measured: the caller reads the count of file writes after this call, so a
    // save made here is in it.
    store.close();
}

// The heap an open profile holds, per byte of its file.
double heapPerFileByte(const ProfileFile& file) {
    // The result is the difference between two readings of the bytes in use. The second is taken
    // while the store is still alive, as its end would give the memory back.
    const size_t before = mallinfo2().uordblks;
    ProfileStore store;
    store.open(file.path());
    const size_t held = mallinfo2().uordblks - before;
    return file.size() > 0 ? static_cast<double>(held) / static_cast<double>(file.size()) : 0;
}

// Per section, the time stays the same at any size: the ratio to the
// floor of the same size shows it.
void openAndReadAsStartUpDoes(benchmark::State& state) {
    const ProfileFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new store each round, so that every round opens and parses the file again. Its
        // destruction falls into the measured time too.
        ProfileStore store;
        store.open(file.path());
        readAsStartUpDoes(SettingsProfile(store));
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["heap per file byte"] = heapPerFileByte(file);
    // The label names the benchmark to compare with. floorGetlineParse has no run with 0 sections,
    // so that size gets no label.
    if (state.range(0) > 0)
        state.SetLabel("ratio:floorGetlineParse/" + std::to_string(state.range(0)));
}
// Size 0 shows the cost of the program's own entries alone. The steps above it are tenfold, so a
// cost that grows with the file shows as about ten times the time.
BENCHMARK(openAndReadAsStartUpDoes)
    ->Arg(0)
    ->Arg(5000)
    ->Arg(50000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond);

void writeAndCloseAsTheEndDoes(benchmark::State& state) {
    const ProfileFile file(static_cast<int>(state.range(0)));
    int writes = 0;
    for (auto _ : state) {
        // The round before has rewritten the file, so it is put back and opened anew, with the
        // clock stopped to keep both out of the result.
        state.PauseTiming();
        file.reset();
        ProfileStore store;
        store.open(file.path());
        SettingsProfile settings(store);
        state.ResumeTiming();
        writeAsTheEndDoes(settings, store);
        writes += store.fileWrites();
    }
    // kAvgIterations divides the sum by the number of rounds, so a profile written once per round
    // shows as 1.
    state.counters["file writes per run"] =
        benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
    state.SetLabel("ratio:floorWriteFileOnce/" + std::to_string(state.range(0)));
}
BENCHMARK(writeAndCloseAsTheEndDoes)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

// The floors: reading the file's bytes, and writing them once through the
// same atomic replacement.
void floorReadFile(benchmark::State& state) {
    const ProfileFile file(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RegularFile::read(file.path(), ProfileStore::MaximumFileSize));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(floorReadFile)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

// A plain reader: each line read with getline and split at its first
// "=" into a key and a value, kept in a vector.
void floorGetlineParse(benchmark::State& state) {
    const ProfileFile file(static_cast<int>(state.range(0)));
    const std::string path = file.path().toStdString();
    for (auto _ : state) {
        std::ifstream in(path);
        std::vector<std::pair<std::string, std::string>> entries;
        std::string line;
        while (std::getline(in, line)) {
            // Lines without "=", such as "[Hand0]", are dropped. Only the first "=" splits, so a
            // value may contain more of them.
            const auto equals = line.find('=');
            if (equals != std::string::npos)
                entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(floorGetlineParse)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

void floorWriteFileOnce(benchmark::State& state) {
    const ProfileFile file(static_cast<int>(state.range(0)));
    // Built ahead of the loop, so that the measured time holds the writing and not the making of
    // the contents.
    const QByteArray contents = profileWithSections(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(AtomicFile::write(file.path(), contents));
}
BENCHMARK(floorWriteFileOnce)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
