#pragma once
// Laid-out pages as a PDF document: libharu makes the document, its pages and its fonts;
// each page's contents are written here (pdf_page_contents.h) and compressed with zlib
// (deflater.h). The text is real text in a monospaced font, set to the printer's pitch: the
// standard Courier and Courier-Bold (not embedded) when they show every character, else an
// embedded TrueType font whose encoding is code page 437 itself, so that every character
// the printer prints is there and copies out as the character it is.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/find_mono_font.h"
#include "platform/pdf_layout.h"

namespace vevuz1 {

// A failure inside libharu (or a font it cannot embed), as one line of text.
class PdfError : public std::runtime_error {
 public:
  PdfError(const std::string& what, bool outOfMemory)
      : std::runtime_error(what), outOfMemory_(outOfMemory) {}
  bool outOfMemory() const { return outOfMemory_; }

 private:
  bool outOfMemory_;
};

// Whether Courier's own encoding (WinAnsi) has every character of the pages.
bool CourierShows(const std::vector<PdfPage>& pages);

struct PdfWriteOptions {
  // Used only when Courier does not show every character; without it such pages are a
  // PdfError.
  const MonospacedFont* font = nullptr;
  std::string title;  // the document's title, "" for none
};

// Gives the document's bytes to `sink` in pieces, in order. Throws PdfError; whatever
// `sink` throws passes through.
void WritePdf(const std::vector<PdfPage>& pages, const PdfWriteOptions& options,
              const std::function<void(std::string_view)>& sink);

}  // namespace vevuz1
