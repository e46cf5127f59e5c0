#include "platform/printer_interpreter.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace vevuz1 {
namespace {

constexpr unsigned char kBs = 0x08;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kFf = 0x0C;
constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kSi = 0x0F;
constexpr unsigned char kDc2 = 0x12;
constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kDel = 0x7F;

bool Printable(unsigned char byte) {
  return byte >= 0x20 && byte != kDel;
}

// Far below what int holds, far above any sheet: an endless roll of blank lines stops
// counting here rather than overflow.
constexpr int kFarthestLine = 1 << 30;

// The argument bytes of the ESC commands, by their count, before any data of their own.
// ESC b takes its channel and then a NUL-ended list; ESC D and ESC B only the list.
constexpr std::string_view kOneArgument = " !%+-/3ACIJNQRSUWahijklmpqrstwxb\x19";
constexpr std::string_view kTwoArguments = "$\\?KLYZcef";
constexpr std::string_view kThreeArguments = "(*:&^X";
constexpr std::string_view kSixArguments = ".";
constexpr std::string_view kListOnly = "DB";

// -1 for a command with no arguments, or one the printer does not know, which ends at its
// command byte.
int FixedArguments(unsigned char command) {
  const char c = static_cast<char>(command);
  if (kOneArgument.find(c) != std::string_view::npos) return 1;
  if (kTwoArguments.find(c) != std::string_view::npos) return 2;
  if (kThreeArguments.find(c) != std::string_view::npos) return 3;
  if (kSixArguments.find(c) != std::string_view::npos) return 6;
  if (kListOnly.find(c) != std::string_view::npos) return 0;
  return -1;
}

// The bytes of one column of bit-image data in ESC * mode m: 8, 24 or 48 dots high.
long BytesPerColumn(unsigned char mode) {
  if (mode < 32) return 1;
  if (mode < 64) return 3;
  return 6;
}

long Word(unsigned char low, unsigned char high) {
  return static_cast<long>(low) + 256L * high;
}

// ESC - n and ESC W n: 0 or "0" turns the mode off, 1 or "1" on, anything else leaves it.
void Switch(bool& mode, unsigned char n) {
  if (n == 0 || n == '0') mode = false;
  if (n == 1 || n == '1') mode = true;
}

}  // namespace

PrinterInterpreter::PrinterInterpreter(Form form) : form_(form) {
  // A sheet holds at least one double-width character across and one line down, so that
  // wrapping and new sheets always move on.
  form_.width = std::max(form_.width, 2 * kPicaAdvance);
  if (form_.length != 0) form_.length = std::max(form_.length, kSixLpiSpacing);
  pages_.emplace_back();
}

void PrinterInterpreter::Feed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Text comes in spans, which print a line's worth at a time.
    if (state_ == State::kText && Printable(byte)) {
      std::size_t end = i + 1;
      while (end < bytes.size() && Printable(static_cast<unsigned char>(bytes[end]))) ++end;
      Print(bytes.substr(i, end - i));
      i = end - 1;
      continue;
    }
    switch (state_) {
      case State::kText:
        Text(byte);
        break;
      case State::kEscape:
        StartEscape(byte);
        break;
      case State::kArguments:
        Argument(byte);
        break;
      case State::kSkip:
        if (--skip_ <= 0) EndEscape();
        break;
      case State::kList:
        if (byte == 0 || --listLeft_ <= 0) EndEscape();
        break;
      case State::kUserChars:
        arguments_.push_back(static_cast<char>(byte));
        if (arguments_.size() == 3) {
          // Each character: its spacing, its width in columns and its right spacing, then
          // three bytes of dots per column.
          const long columns = static_cast<unsigned char>(arguments_[1]);
          arguments_.clear();
          --charsLeft_;
          Skip(3 * columns);
        }
        break;
      case State::kRaster:
        RasterByte(byte);
        break;
    }
  }
}

void PrinterInterpreter::Text(unsigned char byte) {
  switch (byte) {
    case kCr:
      x_ = 0;
      break;
    case kLf:
      NewLine();
      break;
    case kFf:
      NewPage();
      break;
    case kBs:
      x_ = std::max(0, x_ - Advance());
      break;
    case kSi:
      condensed_ = true;
      break;
    case kDc2:
      condensed_ = false;
      break;
    case kEsc:
      state_ = State::kEscape;
      break;
    default:
      break;  // a control byte the printer does not act on
  }
}

void PrinterInterpreter::Print(std::string_view text) {
  const int advance = Advance();
  while (!text.empty()) {
    if (x_ > 0 && x_ + advance > form_.width) NewLine();
    if (form_.length > 0) {
      // A line that runs past the sheet's end goes onto the next sheet, which the paper
      // then follows from there.
      while (y_ > 0 && y_ + Spacing() > form_.length) {
        const int over = y_ - form_.length;
        NewPage();
        y_ = std::max(0, over);
      }
    }
    // As much as the line holds from here; its first character goes on it whatever it is.
    const std::size_t room =
        x_ + advance > form_.width ? 1 : static_cast<std::size_t>((form_.width - x_) / advance);
    const std::string_view part = text.substr(0, std::max<std::size_t>(room, 1));
    text.remove_prefix(part.size());
    Append(part, advance);
  }
}

void PrinterInterpreter::Append(std::string_view part, int advance) {
  std::vector<TextRun>& runs = pages_.back().runs;
  const auto width = static_cast<int>(part.size()) * advance;
  if (!runs.empty()) {
    TextRun& last = runs.back();
    if (last.y == y_ && last.end() == x_ && last.advance == advance && last.bold == bold_ &&
        last.underline == underline_ && last.condensed == condensed_ &&
        last.doubleWidth == doubleWidth_) {
      last.text.append(part);
      x_ += width;
      return;
    }
  }
  runs.push_back(TextRun{.x = x_,
                         .y = y_,
                         .advance = advance,
                         .bold = bold_,
                         .underline = underline_,
                         .condensed = condensed_,
                         .doubleWidth = doubleWidth_,
                         .text = std::string(part)});
  x_ += width;
}

void PrinterInterpreter::NewLine() {
  x_ = 0;
  y_ = std::min(y_ + Spacing(), kFarthestLine);
}

void PrinterInterpreter::NewPage() {
  pages_.emplace_back();
  x_ = 0;
  y_ = 0;
}

void PrinterInterpreter::Reset() {
  bold_ = false;
  underline_ = false;
  condensed_ = false;
  doubleWidth_ = false;
  eightLpi_ = false;
}

int PrinterInterpreter::Advance() const {
  const int pitch = condensed_ ? kCondensedAdvance : kPicaAdvance;
  return doubleWidth_ ? 2 * pitch : pitch;
}

void PrinterInterpreter::StartEscape(unsigned char command) {
  command_ = command;
  arguments_.clear();
  const int arguments = FixedArguments(command);
  if (arguments < 0) {
    EndEscape();
  } else if (arguments == 0) {
    listLeft_ = command == 'D' ? 32 : 16;
    state_ = State::kList;
  } else {
    wanted_ = static_cast<std::size_t>(arguments);
    state_ = State::kArguments;
  }
}

void PrinterInterpreter::Argument(unsigned char byte) {
  arguments_.push_back(static_cast<char>(byte));
  if (--wanted_ > 0) return;
  const auto arg = [this](std::size_t i) { return static_cast<unsigned char>(arguments_[i]); };
  switch (command_) {
    case 'C':
      // ESC C NUL n sets the page length in inches rather than lines.
      if (arguments_.size() == 1 && arg(0) == 0) {
        wanted_ = 1;
        return;
      }
      break;
    case 'b':
      listLeft_ = 16;
      state_ = State::kList;
      return;
    case '(':
      Skip(Word(arg(1), arg(2)));
      return;
    case '*':
      Skip(Word(arg(1), arg(2)) * BytesPerColumn(arg(0)));
      return;
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
      Skip(Word(arg(0), arg(1)));
      return;
    case '^':
      Skip(2 * Word(arg(1), arg(2)));
      return;
    case '&':
      charsLeft_ = arg(2) >= arg(1) ? arg(2) - arg(1) + 1 : 0;
      arguments_.clear();
      Skip(0);
      return;
    case '.': {
      // ESC . c v h m nL nH: m rows of n dots, uncompressed or run-length compressed.
      const long bytes = arg(3) * ((Word(arg(4), arg(5)) + 7) / 8);
      if (arg(0) == 0) {
        Skip(bytes);
      } else if (arg(0) == 1 && bytes > 0) {
        rasterLeft_ = bytes;
        rasterLiteral_ = 0;
        rasterRepeat_ = false;
        state_ = State::kRaster;
      } else {
        EndEscape();
      }
      return;
    }
    default:
      break;
  }
  EndEscape();
}

void PrinterInterpreter::Skip(long count) {
  if (count > 0) {
    skip_ = count;
    state_ = State::kSkip;
  } else {
    EndEscape();
  }
}

void PrinterInterpreter::RasterByte(unsigned char byte) {
  if (rasterRepeat_) {
    rasterRepeat_ = false;
    rasterLeft_ -= rasterCount_;
  } else if (rasterLiteral_ > 0) {
    --rasterLiteral_;
    --rasterLeft_;
  } else if (byte < 128) {
    rasterLiteral_ = byte + 1;
  } else {
    rasterRepeat_ = true;
    rasterCount_ = 257 - byte;
  }
  if (rasterLeft_ <= 0 && rasterLiteral_ == 0 && !rasterRepeat_) EndEscape();
}

void PrinterInterpreter::EndEscape() {
  // User-defined characters come one after another, each with data of its own.
  if (command_ == '&' && charsLeft_ > 0) {
    state_ = State::kUserChars;
    return;
  }
  state_ = State::kText;
  const unsigned char n = arguments_.empty() ? 0 : static_cast<unsigned char>(arguments_[0]);
  switch (command_) {
    case '@':
      Reset();
      break;
    case 'E':
      bold_ = true;
      break;
    case 'F':
      bold_ = false;
      break;
    case '-':
      Switch(underline_, n);
      break;
    case 'W':
      Switch(doubleWidth_, n);
      break;
    case '0':
      eightLpi_ = true;
      break;
    case '2':
      eightLpi_ = false;
      break;
    case kSi:
      condensed_ = true;
      break;
    default:
      break;
  }
  command_ = 0;
}

std::vector<PrintedPage> PrinterInterpreter::Pages() const {
  std::vector<PrintedPage> pages = pages_;
  if (pages.back().runs.empty()) pages.pop_back();
  return pages;
}

std::vector<PrintedPage> PrinterInterpreter::TakePages() {
  std::vector<PrintedPage> pages = std::exchange(pages_, {});
  if (pages.back().runs.empty()) pages.pop_back();
  *this = PrinterInterpreter(form_);
  return pages;
}

}  // namespace vevuz1
