// A form template of any bytes printed with fuzzed field values (the record of a player,
// an adult, a sponsor or a file without references, and the charter record, decoded as a
// read would decode them: any text bytes, any 16-bit numbers, any doubles, NaN and the
// infinities included), with data or blank, names in either order, to a printer that
// takes control texts, to one that does not, or to the spool file for the screen, now
// and then stopped or paused by the operator.
//
// Invariants: the template reader keeps at most 90 lines of exactly 132 bytes and no
// comment lines; a form is printed whole or stopped (form state 0 or 3), never "missing"
// for a template that is there; every failure is a RunTimeError of the error table.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/record_codec.h"
#include "fuzz_support.h"
#include "output/report_channel.h"
#include "platform/printer.h"
#include "reports/form_template.h"
#include "reports/print_form.h"

namespace vevuz1::fuzz {
namespace {

constexpr std::size_t kMaxInput = 32 * 1024;

// A printer that keeps what it is sent.
class MemoryPrinter : public PrinterPort {
 public:
  MemoryPrinter(std::string& out, bool controlCodes) : out_(out), controlCodes_(controlCodes) {}
  std::string WhyNotReady() override { return {}; }
  int Open() override { return 0; }
  void Write(std::string_view bytes) override { out_.append(bytes); }
  void Flush() override {}
  void Close() override {}
  bool TakesControlCodes() const override { return controlCodes_; }

 private:
  std::string& out_;
  bool controlCodes_;
};

// The field values a read of these record bytes would give.
void DecodeInto(const FileDictionary& dict, std::string record, FileValues& values) {
  record.resize(static_cast<std::size_t>(dict.recordLength), ' ');
  values.recordBuffer = record;
  for (std::size_t i = 0; i < dict.fields.size(); ++i) {
    const FieldDef& field = dict.fields[i];
    const std::string bytes = record.substr(static_cast<std::size_t>(dict.offsets[i]),
                                            static_cast<std::size_t>(StoredWidth(field)));
    values.fieldText[i] = bytes;
    switch (StorageOf(field.type)) {
      case Storage::kDouble:
        values.fieldDouble[i] = DecodeDouble(bytes);
        break;
      case Storage::kInteger:
        values.fieldInt[i] = DecodeInt16(bytes);
        break;
      case Storage::kText:
      case Storage::kDate:
        break;
    }
  }
}

void CheckTemplate(const std::string& path) {
  std::vector<std::string> lines;
  Require(ReadFormTemplate(path, lines) == 0, "a template that is there could not be read");
  Require(lines.size() <= kFormLineLimit, "more template lines than a form has");
  for (const std::string& line : lines) {
    Require(line.size() == kFormLineWidth, "a template line not 132 bytes wide");
    Require(!IsFormComment(line), "a comment line was kept");
  }
}

}  // namespace
}  // namespace vevuz1::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vevuz1;
  using namespace vevuz1::fuzz;
  if (size > kMaxInput) return -1;
  static ScratchDir scratch;
  static const std::array<FileValues, kFileCount> original = [] {
    std::array<FileValues, kFileCount> values;
    for (int f = 0; f < kFileCount; ++f)
      values[static_cast<std::size_t>(f)] = TheLeague().files.values(f);
    return values;
  }();
  Bytes in(data, size);

  const std::uint8_t flags = in.Byte();
  static constexpr int kFiles[] = {kPlayer, kAdults, kSponsors, kTeams};
  const int file = kFiles[flags & 3];
  const int nameOrder = flags & 4 ? 1 : 0;
  const int withData = flags & 8 ? 1 : 0;
  const int destination = (flags >> 4) % 3;  // printer, text-only printer, screen
  SuiteContext ctx = TheLeague().context;
  ctx.reportDate = in.Take(in.Byte() % 12);
  std::vector<ScriptToken> keys;
  if (flags & 0x40) {
    // The operator stops (Esc) or pauses (F2) the form after a few lines.
    ScriptToken polls;
    polls.kind = ScriptToken::Kind::kPolls;
    polls.count = in.Byte() % 8;
    polls.ascii = flags & 0x80 ? ch::kEsc : 0;
    polls.scan = flags & 0x80 ? 0 : scan::kF2;
    keys.push_back(polls);
    // The key that starts the form: the wait for it arms the Polls.
    ScriptToken start;
    start.ascii = ch::kEnter;
    keys.push_back(start);
    keys.push_back(start);  // ends the pause's message box
  }
  const std::string form = in.Take(in.Word() % 4096);
  const std::string record =
      in.Take(ctx.dictionary.files[static_cast<std::size_t>(file)].recordLength);
  const std::string charter = in.Rest();

  DataFiles& files = TheLeague().files;
  for (int f = 0; f < kFileCount; ++f) files.values(f) = original[static_cast<std::size_t>(f)];
  DecodeInto(ctx.dictionary.files[static_cast<std::size_t>(file)], record, files.values(file));
  if (!charter.empty()) DecodeInto(ctx.dictionary.files[kCharter], charter, files.values(kCharter));

  const std::string templatePath = scratch / "FORM.FRM";
  WriteFile(templatePath, form);
  RunStep([&] { CheckTemplate(templatePath); });

  Run run(std::move(keys), ctx);
  Program& p = run.program;
  std::string printed;
  if (destination == 2) {
    Require(p.reportChannel.CreateSpool(scratch.path()) == 0, "no spool file");
    p.output.state = 3;
  } else {
    p.reportChannel.AttachPrinter(std::make_unique<MemoryPrinter>(printed, destination == 0));
  }
  if (flags & 0x40) {
    run.platform.WaitInput();
    run.platform.GetKey();
  }
  int formState = 0;
  RunStep([&] {
    PrintForm(p, templatePath, file, nameOrder, withData, formState);
    Require(formState == 0 || formState == 3, "form state " + std::to_string(formState));
    p.reportChannel.Close();
    Trace("form state " + std::to_string(formState) + ", " + std::to_string(printed.size()) +
          " bytes to the printer");
  });
  AbandonReportOutput(p);
  return 0;
}
