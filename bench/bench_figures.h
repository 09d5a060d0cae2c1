// The benchmark's parts, each printing its own figures.
#pragma once

#include <string>

void PrintEditorFigures();      // editor_bench.cc
void PrintCorrectionFigures();  // corrections_bench.cc
void PrintPlayFigures();        // play_bench.cc
void PrintRenderFigures();      // render_bench.cc
void PrintTdfFontFigures();     // tdf_fonts_bench.cc
void PrintBatchFigures();       // batch_bench.cc
void PrintVideoFigures();       // video_bench.cc

// A drawing session of `keys` keys for the headless runner: typing, moves,
// colours, line drawing, row macros, a font visit now and then, and waits.
std::string DrawingScript(int keys);
