#include "platform/write_pdf.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/deflater.h"
#include "platform/hpdf_library.h"
#include "platform/pdf_page_contents.h"
#include "platform/zlib_library.h"

namespace vevuz1 {
namespace {

// The encoding of the embedded font: the code page's bytes as they are.
constexpr const char* kCp437Encoding = "CP437";

// The page contents' compression: a report's text at level 3 makes a file some 4% larger
// than at zlib's default level (libharu's), for two thirds of the compressor's work; level 1
// works as hard here and compresses less (docs/performance.md).
constexpr int kContentsLevel = 3;

// The WinAnsi byte of each code page 437 byte, 0 for a character WinAnsi lacks.
const std::array<std::uint8_t, 256>& WinAnsiBytes() {
  static const std::array<std::uint8_t, 256> table = [] {
    std::array<std::uint8_t, 256> bytes{};
    for (int code = 0x20; code <= 0xFF; ++code) {
      const char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(code));
      if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF)) {
        bytes[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(u);
      } else if (u == 0x0192) {
        bytes[static_cast<std::size_t>(code)] = 0x83;  // the florin sign
      }
    }
    return bytes;
  }();
  return table;
}

// What libharu reported first; the handler only notes it, so no exception and no jump
// ever passes through libharu's own frames. The caller checks after each call.
struct HaruErrors {
  HPDF_STATUS error = HPDF_OK;
  HPDF_STATUS detail = 0;
};

void NoteHaruError(HPDF_STATUS error, HPDF_STATUS detail, void* user) noexcept {
  auto* errors = static_cast<HaruErrors*>(user);
  // The end of the saved document's stream comes through here too, and is no failure.
  if (error == HPDF_STREAM_EOF || errors->error != HPDF_OK) return;
  errors->error = error;
  errors->detail = detail;
}

std::string Describe(const HaruErrors& e) {
  switch (e.error) {
    case HPDF_FAILD_TO_ALLOC_MEM:
      return "not enough memory for the PDF document";
    case HPDF_FILE_OPEN_ERROR:
    case HPDF_FILE_IO_ERROR:
      return std::string("cannot read the font file: ") + std::strerror(static_cast<int>(e.detail));
    case HPDF_TTF_CANNOT_EMBEDDING_FONT:
      return "the font's licence does not allow embedding it";
    case HPDF_TTF_INVALID_CMAP:
    case HPDF_TTF_INVALID_FOMAT:
    case HPDF_TTF_MISSING_TABLE:
    case HPDF_INVALID_FONTDEF_DATA:
    case HPDF_UNSUPPORTED_FONT_TYPE:
    case HPDF_INVALID_TTC_FILE:
      return "the font file is not a TrueType font libharu can embed";
    default: {
      char text[80];
      std::snprintf(text, sizeof text, "libharu error 0x%04X (detail %u)",
                    static_cast<unsigned>(e.error), static_cast<unsigned>(e.detail));
      return text;
    }
  }
}

// A document of the library `haru`, which outlives it.
class HaruDocument {
 public:
  explicit HaruDocument(const HpdfLibrary& haru)
      : haru_(haru), doc_(haru.HPDF_New(&NoteHaruError, &errors_)) {
    if (!doc_) throw PdfError("not enough memory for the PDF document", true);
  }
  HaruDocument(const HaruDocument&) = delete;
  HaruDocument& operator=(const HaruDocument&) = delete;
  ~HaruDocument() { haru_.HPDF_Free(doc_); }

  HPDF_Doc get() const { return doc_; }
  const HpdfLibrary& haru() const { return haru_; }

  // Throws what libharu has reported since the last check.
  void Check() const {
    if (errors_.error != HPDF_OK) {
      throw PdfError(Describe(errors_), errors_.error == HPDF_FAILD_TO_ALLOC_MEM);
    }
  }
  template <typename T>
  T Checked(T value) const {
    Check();
    if constexpr (std::is_pointer_v<T>) {
      if (!value) throw PdfError("libharu gave no object", false);
    }
    return value;
  }

  // The code page as a single-byte encoding of its own: libharu's built-in encodings each
  // lack some of its characters. It is WinAnsi with every code that differs replaced, and
  // the PDF carries the replacements as glyph names, which is what text extraction reads.
  void RegisterCp437() {
    const HpdfLibrary& haru = haru_;
    HPDF_Encoder encoder = Checked(haru.HPDF_BasicEncoder_New(doc_->mmgr, HPDF_ENCODING_WIN_ANSI));
    std::snprintf(encoder->name, sizeof encoder->name, "%s", kCp437Encoding);
    auto* attr = static_cast<HPDF_BasicEncoderAttr>(encoder->attr);
    for (int code = 0x20; code <= 0xFF; ++code) {
      const auto u = static_cast<HPDF_UNICODE>(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
      if (attr->unicode_map[code] != u) {
        attr->unicode_map[code] = u;
        attr->differences[code] = 1;
      }
    }
    attr->has_differences = HPDF_TRUE;
    // On failure libharu frees the encoder itself.
    haru.HPDF_Doc_RegisterEncoder(doc_, encoder);
    Check();
  }

 private:
  const HpdfLibrary& haru_;
  HaruErrors errors_;
  HPDF_Doc doc_;
};

// A face with the width of its characters at 1 point.
struct Face {
  HPDF_Font font = nullptr;
  double charWidth = 0;
  bool drawnBold = false;  // bold made by stroking the regular face's outlines
};

struct Faces {
  Face regular;
  Face bold;
  bool winAnsi = false;
};

Face LoadFace(const HaruDocument& doc, const char* name, const char* encoding) {
  const HpdfLibrary& haru = doc.haru();
  Face face;
  face.font = doc.Checked(haru.HPDF_GetFont(doc.get(), name, encoding));
  const HPDF_INT width = haru.HPDF_Font_GetUnicodeWidth(face.font, 'M');
  doc.Check();
  if (width <= 0) throw PdfError(std::string("the font ") + name + " has no width for M", false);
  face.charWidth = width / 1000.0;
  return face;
}

Faces LoadFaces(HaruDocument& doc, const std::vector<PdfPage>& pages,
                const PdfWriteOptions& options) {
  bool anyBold = false;
  for (const PdfPage& page : pages) {
    for (const PlacedRun& run : page.runs) anyBold = anyBold || run.bold;
  }
  Faces faces;
  if (CourierShows(pages)) {
    faces.winAnsi = true;
    faces.regular = LoadFace(doc, "Courier", HPDF_ENCODING_WIN_ANSI);
    if (anyBold) faces.bold = LoadFace(doc, "Courier-Bold", HPDF_ENCODING_WIN_ANSI);
    return faces;
  }
  if (!options.font || options.font->regular.empty()) {
    throw PdfError("the report prints characters that need a TrueType font, and none is set",
                   false);
  }
  doc.RegisterCp437();
  const auto load = [&doc](const std::string& path) {
    const char* name = doc.haru().HPDF_LoadTTFontFromFile(doc.get(), path.c_str(), HPDF_TRUE);
    doc.Check();
    if (!name) throw PdfError("cannot embed the font file " + path, false);
    return LoadFace(doc, name, kCp437Encoding);
  };
  try {
    faces.regular = load(options.font->regular);
    if (anyBold && !options.font->bold.empty()) faces.bold = load(options.font->bold);
  } catch (const PdfError& e) {
    if (e.outOfMemory()) throw;
    throw PdfError(std::string(e.what()) + " (" + options.font->regular + ")", false);
  }
  if (anyBold && !faces.bold.font) {
    faces.bold = faces.regular;
    faces.bold.drawnBold = true;
  }
  return faces;
}

// Whether the text is all printable ASCII, which every encoding here keeps as it is.
bool PlainAscii(const std::string& text) {
  // Without an early exit, so that the compiler can test many characters at a time.
  unsigned outside = 0;
  for (const char c : text) outside |= static_cast<unsigned char>(c - 0x20) >= 0x5F ? 1U : 0U;
  return outside == 0;
}

// An embedded TrueType face carries only the glyphs libharu has been asked the width of, as
// it would be when it shows the text itself: each face is asked once for every character
// the pages show in it.
void MarkCharactersUsed(const HaruDocument& doc, const std::vector<PdfPage>& pages,
                        const Faces& faces) {
  std::array<bool, 256> regular{};
  std::array<bool, 256> bold{};
  for (const PdfPage& page : pages) {
    for (const PlacedRun& run : page.runs) {
      std::array<bool, 256>& used =
          run.bold && faces.bold.font != faces.regular.font ? bold : regular;
      for (const char c : run.text) used[static_cast<unsigned char>(c)] = true;
    }
  }
  for (const auto& [font, used] :
       {std::pair{faces.regular.font, &regular}, {faces.bold.font, &bold}}) {
    if (font == nullptr) continue;
    std::vector<HPDF_BYTE> codes;
    for (int code = 0; code < 256; ++code) {
      if ((*used)[static_cast<std::size_t>(code)]) codes.push_back(static_cast<HPDF_BYTE>(code));
    }
    if (codes.empty()) continue;
    doc.haru().HPDF_Font_TextWidth(font, codes.data(), static_cast<HPDF_UINT>(codes.size()));
    doc.Check();
  }
}

// libharu names a stream's filter only when it compresses the stream itself, and the page
// contents come to it compressed: the filter is named from here, among the entries of the
// contents' dictionary.
HPDF_STATUS NameFlateFilter(HPDF_Dict /*contents*/, HPDF_Stream stream) noexcept {
  const HpdfLibrary* haru = Hpdf();
  if (haru == nullptr) return HPDF_INVALID_OBJECT;
  return haru->HPDF_Stream_WriteStr(stream, "/Filter /FlateDecode\012");
}

void DrawPage(const HaruDocument& doc, const PdfPage& page, const Faces& faces, Deflater& deflater,
              std::string& contents) {
  const HpdfLibrary& haru = doc.haru();
  HPDF_Page out = doc.Checked(haru.HPDF_AddPage(doc.get()));
  haru.HPDF_Page_SetWidth(out, static_cast<HPDF_REAL>(page.width));
  haru.HPDF_Page_SetHeight(out, static_cast<HPDF_REAL>(page.height));
  doc.Check();
  if (page.runs.empty()) return;

  bool anyRegular = false;
  bool anyBold = false;
  for (const PlacedRun& run : page.runs) (run.bold ? anyBold : anyRegular) = true;
  // The page's font resources: only the faces it shows, named in the order they are met.
  const auto resource = [&](const Face& face) {
    return std::string(doc.Checked(haru.HPDF_Page_GetLocalFontName(out, face.font)));
  };
  ContentFaces content;
  if (anyRegular || (anyBold && faces.bold.drawnBold)) {
    content.regular = {resource(faces.regular), faces.regular.charWidth, false};
  }
  if (anyBold) {
    content.bold = {faces.bold.drawnBold ? content.regular.resource : resource(faces.bold),
                    faces.bold.charWidth, faces.bold.drawnBold};
  }
  content.encoding = faces.winAnsi ? &WinAnsiBytes() : nullptr;

  contents.clear();
  AppendPageContents(page, content, contents);
  const std::string_view compressed = deflater.Compress(contents);
  auto* attr = static_cast<HPDF_PageAttr>(out->attr);
  attr->contents->filter = HPDF_STREAM_FILTER_NONE;
  attr->contents->write_fn = &NameFlateFilter;
  haru.HPDF_Stream_Write(attr->stream, reinterpret_cast<const HPDF_BYTE*>(compressed.data()),
                         static_cast<HPDF_UINT>(compressed.size()));
  doc.Check();
}

}  // namespace

bool CourierShows(const std::vector<PdfPage>& pages) {
  const std::array<std::uint8_t, 256>& table = WinAnsiBytes();
  for (const PdfPage& page : pages) {
    for (const PlacedRun& run : page.runs) {
      if (PlainAscii(run.text)) continue;
      for (const char c : run.text) {
        if (table[static_cast<unsigned char>(c)] == 0) return false;
      }
    }
  }
  return true;
}

void WritePdf(const std::vector<PdfPage>& pages, const PdfWriteOptions& options,
              const std::function<void(std::string_view)>& sink) {
  std::string why;
  const HpdfLibrary* library = Hpdf(&why);
  // The PDF printer finds the library there before a report starts.
  if (library == nullptr) throw PdfError(why, false);
  const HpdfLibrary& haru = *library;
  HaruDocument doc(haru);
  std::string zlibWhy;
  const ZlibLibrary* zlib = Zlib(&zlibWhy);
  if (zlib == nullptr) throw PdfError(zlibWhy, false);
  // Everything but the page contents, which come compressed.
  haru.HPDF_SetCompressionMode(doc.get(), HPDF_COMP_IMAGE | HPDF_COMP_METADATA);
  haru.HPDF_SetInfoAttr(doc.get(), HPDF_INFO_CREATOR, "vevuz1");
  if (!options.title.empty()) {
    haru.HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, options.title.c_str());
  }
  doc.Check();
  const Faces faces = LoadFaces(doc, pages, options);
  if (!faces.winAnsi) MarkCharactersUsed(doc, pages, faces);
  try {
    Deflater deflater(*zlib, kContentsLevel);
    std::string contents;  // each page's, in storage used again
    for (const PdfPage& page : pages) DrawPage(doc, page, faces, deflater, contents);
  } catch (const DeflateError& e) {
    throw PdfError(e.what(), false);
  }

  haru.HPDF_SaveToStream(doc.get());
  doc.Check();
  std::vector<HPDF_BYTE> chunk(64 * 1024);
  for (;;) {
    auto size = static_cast<HPDF_UINT32>(chunk.size());
    const HPDF_STATUS status = haru.HPDF_ReadFromStream(doc.get(), chunk.data(), &size);
    doc.Check();
    if (size > 0) sink(std::string_view(reinterpret_cast<const char*>(chunk.data()), size));
    if (status == HPDF_STREAM_EOF) break;
    if (status != HPDF_OK) throw PdfError(Describe({status, 0}), false);
  }
}

}  // namespace vevuz1
