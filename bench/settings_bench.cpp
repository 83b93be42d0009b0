// The cost of the settings store as the game uses it: a save writes a key and commits it at once (WAL,
// synchronous=NORMAL, so no fsync per write), and reads come from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/settings/settings.h"

namespace {

namespace fs = std::filesystem;

// A file store in a fresh temporary folder, removed afterwards.
class temp_store {
 public:
  temp_store() {
    std::string tmpl = (fs::temp_directory_path() / "settings_bench_XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
    eng::log::set_echo(false);
    eng::settings::open_file((dir_ / "settings.db").string());
    // A store of about the size the game keeps.
    for (int i = 0; i < 100; ++i) eng::settings::set_int("key_" + std::to_string(i), i);
  }
  ~temp_store() {
    eng::settings::close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
    eng::log::set_echo(true);
  }

 private:
  fs::path dir_;
};

void committed_int_write(benchmark::State& state) {
  temp_store store;
  int v = 0;
  for (auto _ : state) eng::settings::set_int("best_score", ++v);
}
BENCHMARK(committed_int_write);

void committed_string_write(benchmark::State& state) {
  temp_store store;
  const std::string values[2] = {"rider_01", "rider_02"};
  int v = 0;
  for (auto _ : state) eng::settings::set_string("current_skin", values[++v & 1]);
}
BENCHMARK(committed_string_write);

// A save group: ten keys in one batch, one commit.
void committed_batch_of_ten(benchmark::State& state) {
  temp_store store;
  const std::string keys[10] = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"};
  int v = 0;
  for (auto _ : state) {
    eng::settings::batch b;
    for (const std::string& k : keys) eng::settings::set_int(k, ++v);
  }
}
BENCHMARK(committed_batch_of_ten);

void int_read(benchmark::State& state) {
  temp_store store;
  eng::settings::set_int("best_score", 1234);
  for (auto _ : state) benchmark::DoNotOptimize(eng::settings::get_int("best_score"));
}
BENCHMARK(int_read);

void string_read(benchmark::State& state) {
  temp_store store;
  eng::settings::set_string("current_skin", "rider_01");
  for (auto _ : state) benchmark::DoNotOptimize(eng::settings::get_string("current_skin"));
}
BENCHMARK(string_read);

}  // namespace

BENCHMARK_MAIN();
