// A program run on a pseudo-terminal, its output fed to an emulator, so tests
// can wait for what a user would see on a row.
#pragma once

#include <functional>
#include <string>

#include "terminal/emulator.h"
#include "terminal/pty_process.h"

namespace ansireel::testing {

class PtyScreen {
 public:
  static constexpr int kWaitMs = 10000;

  explicit PtyScreen(const PtyProcess::Options& options)
      : process_(options), em_(options.rows, options.columns), columns_(options.columns), rows_(options.rows) {}

  PtyProcess& process() { return process_; }
  // Reads output (fed to the emulator) until row `row` (0: any row) holds
  // `text`.
  bool WaitForRow(int row, const std::string& text, int timeout_ms = kWaitMs) {
    return WaitFor(
        [&] {
          for (int r = row == 0 ? 1 : row; r <= (row == 0 ? rows_ : row); ++r) {
            if (Row(r).find(text) != std::string::npos) return true;
          }
          return false;
        },
        timeout_ms);
  }
  // Reads output (fed to the emulator) until `done()` holds.
  bool WaitFor(const std::function<bool()>& done, int timeout_ms = kWaitMs) {
    return process_.ReadUntil(
        [&](const std::string& out) {
          em_.Feed(out.substr(fed_));
          fed_ = out.size();
          return done();
        },
        timeout_ms);
  }
  std::string Row(int row) const { return EmulatorRow(em_, row, columns_); }
  void Resize(int columns, int rows) {
    process_.Resize(columns, rows);
    em_.Resize(rows, columns);
    columns_ = columns;
    rows_ = rows;
  }

 private:
  PtyProcess process_;
  Emulator em_;
  int columns_;
  int rows_;
  size_t fed_ = 0;
};

}  // namespace ansireel::testing
