// The quote database's step of every start on a phone whose installed database is sound: the leftover
// sweep, the version check and the check that the database answers (schema, structure, count). Then
// the same step when it must replace a damaged file by the shipped one.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/sim/services/PhoneHome.h"
#include "engine/sim/services/SimFiles.h"
#include "model/QuoteDatabase.h"

namespace brioluz {
namespace {

struct Phone {
    Phone() : root(std::filesystem::temp_directory_path() / "brioluz-bench-quoteDatabase") {
        std::filesystem::remove_all(root);
        home = engine::PhoneHome::open(root.string(), true);
        files = std::make_unique<engine::SimFiles>(*home);
        QuoteDatabase(*files).install();
    }
    ~Phone() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
    std::optional<engine::PhoneHome> home;
    std::unique_ptr<engine::SimFiles> files;
};

void StartOnASoundDatabase(benchmark::State& state) {
    Phone phone;
    for (auto _ : state) {
        QuoteDatabase quotes(*phone.files);
        quotes.versionDB = kVersionDBbuild;
        benchmark::DoNotOptimize(quotes.prepareAtStart(0));
    }
}
BENCHMARK(StartOnASoundDatabase)->Unit(benchmark::kMillisecond);

void StartOnADamagedDatabase(benchmark::State& state) {
    Phone phone;
    const std::string installed = phone.home->applicationSupport() + "/" + std::string(kInstalledDB);
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(installed, std::ios::trunc) << "no es una base de datos";
        for (const auto& entry : std::filesystem::directory_iterator(phone.home->applicationSupport()))
            if (entry.path().filename().string().starts_with("phrases-unreadable-"))
                std::filesystem::remove(entry.path());
        state.ResumeTiming();
        QuoteDatabase quotes(*phone.files);
        benchmark::DoNotOptimize(quotes.prepareAtStart(0));
    }
}
BENCHMARK(StartOnADamagedDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brioluz
