#include "platform/pdf_page_contents.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vevuz1 {
namespace {

constexpr double kUnderlineBelowBaseline = 2.0;
constexpr double kUnderlineThickness = 0.6;
constexpr double kDrawnBoldStroke = 0.35;
// How many lines down a run may be and still be reached by the leading alone.
constexpr int kMostLeadingSteps = 4;
constexpr double kSameLine = 1e-3;
constexpr double kSameScaling = 1e-3;
constexpr double kNumberScale = 100000.0;
constexpr int kPlaces = 5;

// A number as written to the stream, to 1/100000.
double Rounded(double value) {
  return std::round(value * kNumberScale) / kNumberScale;
}

void AppendNumber(std::string& out, double value) {
  long long scaled = std::llround(value * kNumberScale);
  if (scaled < 0) {
    out.push_back('-');
    scaled = -scaled;
  }
  const long long whole = scaled / static_cast<long long>(kNumberScale);
  long long fraction = scaled % static_cast<long long>(kNumberScale);
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
  out.append(digits, end);
  if (fraction == 0) return;
  out.push_back('.');
  char places[kPlaces];
  for (int k = kPlaces - 1; k >= 0; --k) {
    places[k] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  int used = kPlaces;
  while (places[used - 1] == '0') --used;
  out.append(places, static_cast<std::size_t>(used));
}

// How a byte is written inside a string: as it is, after a backslash, or as an octal
// escape (control bytes, and every byte above ASCII, so that the stream stays plain text).
enum class Escape : std::uint8_t { kNone, kBackslash, kOctal };

constexpr std::array<Escape, 256> kEscapes = [] {
  std::array<Escape, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] = c < 0x20 || c >= 0x7F ? Escape::kOctal : Escape::kNone;
  }
  table['('] = table[')'] = table['\\'] = Escape::kBackslash;
  return table;
}();

// A byte that is not written as it is: translated to the faces' encoding first (printable
// ASCII is itself in every encoding, and written as it is but for the delimiters).
void AppendSpecial(std::string& out, std::uint8_t byte,
                   const std::array<std::uint8_t, 256>* encoding) {
  if (encoding != nullptr) byte = (*encoding)[byte];
  switch (kEscapes[byte]) {
    case Escape::kNone:
      out.push_back(static_cast<char>(byte));
      return;
    case Escape::kBackslash: {
      const char escaped[2] = {'\\', static_cast<char>(byte)};
      out.append(escaped, sizeof escaped);
      return;
    }
    case Escape::kOctal: {
      const char octal[4] = {'\\', static_cast<char>('0' + (byte >> 6)),
                             static_cast<char>('0' + ((byte >> 3) & 7)),
                             static_cast<char>('0' + (byte & 7))};
      out.append(octal, sizeof octal);
      return;
    }
  }
}

void AppendString(std::string& out, const std::string& text,
                  const std::array<std::uint8_t, 256>* encoding) {
  out.push_back('(');
  // Most of a report is plain text, appended a stretch at a time between the bytes that
  // are not.
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (kEscapes[byte] == Escape::kNone) continue;
    out.append(text, from, i - from);
    AppendSpecial(out, byte, encoding);
    from = i + 1;
  }
  out.append(text, from, text.size() - from);
  out.push_back(')');
}

// The text position as a reader of the stream has it: the start of the current line, in
// the numbers written, and the left edge the layout asked for there.
class TextCursor {
 public:
  explicit TextCursor(std::string& out) : out_(out) {}

  // Moves to the run at (x, y) and shows `text` there.
  void Show(double x, double y, const std::string& text,
            const std::array<std::uint8_t, 256>* encoding) {
    const double down = lineY_ - y;
    if (started_ && x == edgeX_ && down > 0) {
      int lines = 0;
      if (leading_ > 0) {
        for (int k = 1; k <= kMostLeadingSteps && lines == 0; ++k) {
          if (std::abs(down - leading_ * k) < kSameLine) lines = k;
        }
      }
      if (lines == 0) {
        leading_ = Rounded(down);
        AppendNumber(out_, leading_);
        out_ += " TL\n";
        lines = 1;
      }
      for (int k = 1; k < lines; ++k) out_ += "T*\n";
      AppendString(out_, text, encoding);
      out_ += " '\n";
      lineY_ -= leading_ * lines;
      return;
    }
    const double dx = Rounded(x - lineX_);
    const double dy = Rounded(y - lineY_);
    AppendNumber(out_, dx);
    out_.push_back(' ');
    AppendNumber(out_, dy);
    out_ += " Td\n";
    AppendString(out_, text, encoding);
    out_ += " Tj\n";
    lineX_ += dx;
    lineY_ += dy;
    edgeX_ = x;
    started_ = true;
  }

 private:
  std::string& out_;
  bool started_ = false;
  double edgeX_ = 0;
  double lineX_ = 0;
  double lineY_ = 0;
  double leading_ = 0;
};

}  // namespace

void AppendPageContents(const PdfPage& page, const ContentFaces& faces, std::string& out) {
  if (page.runs.empty()) return;
  bool anyDrawnBold = false;
  bool anyUnderline = false;
  for (const PlacedRun& run : page.runs) {
    anyDrawnBold = anyDrawnBold || (run.bold && faces.bold.drawnBold);
    anyUnderline = anyUnderline || run.underline;
  }
  // The stroke that thickens drawn bold is the line width at the time the text is shown.
  if (anyDrawnBold) {
    AppendNumber(out, kDrawnBoldStroke);
    out += " w\n";
  }
  out += "BT\n";
  const std::string* font = nullptr;
  double size = 0;
  double scaling = 100;
  bool stroked = false;
  TextCursor cursor(out);
  for (const PlacedRun& run : page.runs) {
    const ContentFace& face = run.bold ? faces.bold : faces.regular;
    if (font == nullptr || face.resource != *font || run.size != size) {
      out.push_back('/');
      out += face.resource;
      out.push_back(' ');
      AppendNumber(out, run.size);
      out += " Tf\n";
      font = &face.resource;
      size = run.size;
    }
    // The face is scaled across so that its characters stand at the printer's pitch.
    const double wanted = 100.0 * run.advance / (run.size * face.charWidth);
    if (std::abs(wanted - scaling) > kSameScaling) {
      AppendNumber(out, wanted);
      out += " Tz\n";
      scaling = wanted;
    }
    if (face.drawnBold != stroked) {
      out += face.drawnBold ? "2 Tr\n" : "0 Tr\n";
      stroked = face.drawnBold;
    }
    cursor.Show(run.x, page.height - run.baseline, run.text, faces.encoding);
  }
  out += "ET\n";
  if (!anyUnderline) return;
  AppendNumber(out, kUnderlineThickness);
  out += " w\n";
  for (const PlacedRun& run : page.runs) {
    if (!run.underline) continue;
    const double y = page.height - run.baseline - kUnderlineBelowBaseline;
    AppendNumber(out, run.x);
    out.push_back(' ');
    AppendNumber(out, y);
    out += " m\n";
    AppendNumber(out, run.x + run.advance * static_cast<double>(run.text.size()));
    out.push_back(' ');
    AppendNumber(out, y);
    out += " l\n";
  }
  out += "S\n";
}

}  // namespace vevuz1
