#include "app/render_picture.h"

#include "app/progress_line.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "render/html_page.h"
#include "render/picture_grid.h"
#include "render/png_encoder.h"
#include "render/replay_render.h"

namespace ansireel {
namespace {

constexpr int kStatusNotEncoded = 1;
// A picture its format cannot read, a member of a pack refused.
constexpr int kStatusUnreadable = 1;

// A picture of any format: the cells of a binary one drawn whole, with its
// own font and palette; every replay (ANSI, the text formats, a binary
// picture sent row by row) through the replay engine.
std::string Render(const RenderOptions& options, PictureInput& input, const PsfFont& default_font, bool show_progress) {
  ReplaySource& source = *input.replay;
  ProgressLine progress(source.name(), source.content_limit().value_or(0), show_progress);
  const RenderProgress report = [&progress](uint64_t bytes) { progress.Update(bytes); };
  RasterStyle style;
  style.nine_pixel_cells = options.nine_pixel_cells;
  style.ice_colours = options.ice_colours || (source.sauce() && source.sauce()->IceColours());
  std::optional<PsfFont> own_font;
  if (input.cells && input.cells->font) own_font = PsfFontOf(*input.cells->font);
  const PsfFont& font = own_font ? *own_font : default_font;
  const PicturePalette palette = input.cells ? PaletteOf(*input.cells) : VgaPicturePalette();
  switch (options.kind) {
    case PictureKind::kPng: {
      const bool tall = options.canvas == Canvas::kTall;
      // A binary picture of no rows is the replay's one blank row.
      const bool whole = input.cells && tall && input.cells->rows > 0;
      const CellGrid grid = whole ? GridOf(*input.cells) : FinalPicture(source, tall, report);
      return EncodePng(Rasterise(grid, font, style), palette, options.scale);
    }
    case PictureKind::kGif:
      return RenderGif(source, font, palette,
                       GifSettings{.baud = options.baud, .fps = options.fps, .scale = options.scale, .style = style},
                       report);
    case PictureKind::kHtml:
      return WriteHtmlPage(RecordPage(source, report), font, palette,
                           PageOptions{.baud = options.baud, .scale = options.scale, .style = style});
  }
  return {};
}

}  // namespace

// One picture rendered and written; its status and report line.
ProgramEnd RenderPicture(const RenderOptions& options, const PictureRef& ref, const std::string& output,
                         const PsfFont& font, bool show_progress) {
  return Guarded([&]() -> ProgramEnd {
    ReplayOpenError open_error;
    std::optional<PictureInput> input = OpenPictureRef(ref, options.format, &open_error);
    if (!input) {
      if (open_error.error_number == 0) return ProgramEnd{kStatusUnreadable, "ansireel: " + open_error.message};
      return IoErrorEnd(open_error.message, open_error.error_number);
    }
    const std::string picture = Render(options, *input, font, show_progress);
    if (input->replay->read_error() != 0) return FileErrorEnd("read", ref.label, input->replay->read_error());
    if (picture.empty()) return ProgramEnd{kStatusNotEncoded, "ansireel: the picture could not be encoded"};
    // A failed write ends this picture through Guarded with its I/O report.
    FileSystem files({}, FileNames::kHost);
    WriteFileWhole(files, output, picture);
    return ProgramEnd{};
  });
}

}  // namespace ansireel
