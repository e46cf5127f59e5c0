#pragma once
// A laid-out page as its PDF content stream: the operators that show its text in the
// report's faces at the printer's pitch, and draw its underlines. Pure: the page and the
// faces in, the stream's bytes out (write_pdf compresses them into the document).
//
// Each line that starts below the last at the same left edge is moved to by the text
// leading (T*, '), which costs no position; any other run is moved to with Td. Positions
// are written to 1/100000 point, and each move is reckoned from where the reader of the
// stream stands after the moves before it, so that no rounding adds up down a page.

#include <array>
#include <cstdint>
#include <string>

#include "platform/pdf_layout.h"

namespace vevuz1 {

struct ContentFace {
  std::string resource;    // the face's name among the page's fonts, as "F1"
  double charWidth = 0;    // the width of each of its characters at 1 point
  bool drawnBold = false;  // bold made by stroking the outlines of the regular face
};

struct ContentFaces {
  ContentFace regular;
  ContentFace bold;  // needed only when a run is bold
  // The faces' code of each code page 437 byte, or null when their encoding is the code
  // page itself. Either way printable ASCII is itself.
  const std::array<std::uint8_t, 256>* encoding = nullptr;
};

// Appends the content stream of `page` to `out`: nothing for a page without runs.
void AppendPageContents(const PdfPage& page, const ContentFaces& faces, std::string& out);

}  // namespace vevuz1
