#pragma once
// What a PDF printer is set up with beside its path: the sheet its pages are laid out on
// and the TrueType font it embeds when Courier cannot show a report. The context's [pdf]
// table names them; the program keeps one font search for all its PDF printers.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/find_mono_font.h"

namespace vevuz1 {

enum class PaperSize { kLetter, kA4 };
enum class LabelSheet { kNone, kAvery5160, kAveryL7160 };

// The [pdf] keys: "letter" or "a4", "avery5160" or "avery-l7160".
std::optional<PaperSize> PaperNamed(std::string_view name);
std::optional<LabelSheet> LabelSheetNamed(std::string_view name);

struct PdfPageSetup {
  PaperSize paper = PaperSize::kLetter;
  // Unset: on paper 0.2 inch at the left (80 pica columns fit Letter and A4) and 0 at the
  // top; on a label sheet, where both shift every cell, 0. Never below 0, nor more than
  // leaves an inch of paper to print on, nor on a label sheet more than keeps the cells
  // on the sheet.
  std::optional<double> marginLeftInches;
  std::optional<double> marginTopInches;
  // A label sheet brings its own paper: Letter for 5160, A4 for L7160.
  LabelSheet labels = LabelSheet::kNone;
};

// The font a search found, kept from one printer to the next: searching fontconfig for
// every report would cost more than many a report takes to lay out. Only a font found is
// kept, so a font installed meanwhile is found by the next report.
struct FontMemo {
  std::string named;  // the font file the font was looked for under, "" for fontconfig's
  std::optional<MonospacedFont> font;
};

struct PdfSettings {
  PdfPageSetup setup;
  std::string fontFile;                // "" for fontconfig's choice
  std::shared_ptr<FontMemo> fontMemo;  // null: every printer searches for itself
};

}  // namespace vevuz1
