#include "platform/cups_printer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/cp437.h"
#include "platform/cups_library.h"
#include "platform/run_time_error.h"

namespace vevuz1 {

namespace {

constexpr std::size_t kBufferBytes = 4096;

// A scheduler answers in milliseconds; one that takes seconds is dead or wedged, and the
// operator is better served by an error message than by a frozen screen.
constexpr int kConnectMs = 5000;
constexpr double kAnswerSeconds = 5.0;

constexpr int kNarrowColumns = 80;
constexpr const char* kJobTitle = "vevuz1 report";

// Every call into libcups comes after Ready or Open found the library there, and nothing
// of libcups's making (a connection, a destination) exists before that.
const CupsLibrary& Lib() {
  return *Cups();
}

struct HttpClose {
  void operator()(http_t* http) const { Lib().httpClose(http); }
};
struct DestFree {
  void operator()(cups_dest_t* dest) const { Lib().cupsFreeDests(1, dest); }
};
struct InfoFree {
  void operator()(cups_dinfo_t* info) const { Lib().cupsFreeDestInfo(info); }
};
using Http = std::unique_ptr<http_t, HttpClose>;
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
using Info = std::unique_ptr<cups_dinfo_t, InfoFree>;

class Options {
 public:
  Options() = default;
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
  ~Options() { Lib().cupsFreeOptions(count_, options_); }
  void Add(const char* name, const char* value) {
    count_ = Lib().cupsAddOption(name, value, count_, &options_);
  }
  int count() const { return count_; }
  cups_option_t* get() const { return options_; }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

// Without this libcups waits as long as the scheduler takes; returning 0 gives up.
int GiveUp(http_t*, void*) {
  return 0;
}

// libcups's own way to get a password is to ask on the terminal, which the full screen
// owns; a scheduler that wants one refuses the job instead.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) {
  return nullptr;
}

Http Connect(int connectMs = kConnectMs, double answerSeconds = kAnswerSeconds) {
  Lib().cupsSetPasswordCB2(NoPassword, nullptr);
  Http http(Lib().httpConnect2(Lib().cupsServer(), Lib().ippPort(), nullptr, AF_UNSPEC,
                               Lib().cupsEncryption(), 1, connectMs, nullptr));
  if (http) Lib().httpSetTimeout(http.get(), answerSeconds, GiveUp, nullptr);
  return http;
}

// On a connection of its own: the job's connection may have broken in the middle of the
// document, and libcups would reconnect it with a wait of half a minute. The scheduler
// already failed once, so it gets only a short while more.
void CancelJob(cups_dest_t* dest, int jobId) noexcept {
  constexpr int kCancelConnectMs = 1000;
  constexpr double kCancelAnswerSeconds = 1.0;
  const Http http = Connect(kCancelConnectMs, kCancelAnswerSeconds);
  if (http) Lib().cupsCancelDestJob(http.get(), dest, jobId);
}

// A create-job whose answer was lost (a scheduler that stalled) may still have made the
// job: an empty one that the scheduler keeps for a document that never comes. It is looked
// up as this user's newest job of the program's title that holds nothing and was made
// since the request, and cancelled; best effort, on a connection of its own with the
// limits of a cancel.
void CancelLostJob(cups_dest_t* dest, std::time_t askedAt) noexcept {
  constexpr int kLookUpConnectMs = 1000;
  constexpr double kLookUpAnswerSeconds = 1.0;
  const Http http = Connect(kLookUpConnectMs, kLookUpAnswerSeconds);
  if (!http || dest == nullptr) return;
  cups_job_t* jobs = nullptr;
  const int count = Lib().cupsGetJobs2(http.get(), &jobs, dest->name, 1, CUPS_WHICHJOBS_ACTIVE);
  const char* user = Lib().cupsUser();
  int lost = 0;
  for (int i = 0; i < count; ++i) {
    const cups_job_t& job = jobs[i];
    const bool waiting = job.state == IPP_JSTATE_PENDING || job.state == IPP_JSTATE_HELD;
    if (waiting && job.size == 0 && job.creation_time >= askedAt - 1 && job.title != nullptr &&
        std::strcmp(job.title, kJobTitle) == 0 && job.user != nullptr && user != nullptr &&
        std::strcmp(job.user, user) == 0) {
      lost = std::max(lost, job.id);
    }
  }
  Lib().cupsFreeJobs(std::max(count, 0), jobs);
  if (lost != 0) Lib().cupsCancelDestJob(http.get(), dest, lost);
}

Dest FindDest(http_t* http, const std::string& queue) {
  return Dest(Lib().cupsGetNamedDest(http, queue.empty() ? nullptr : queue.c_str(), nullptr));
}

bool OptionIs(const cups_dest_t& dest, const char* name, const char* value) {
  const char* got = Lib().cupsGetOption(name, dest.num_options, dest.options);
  return got != nullptr && std::strcmp(got, value) == 0;
}

// The scheduler reports both with the destination it hands out.
bool TakesJobsNow(const cups_dest_t& dest) {
  constexpr const char* kStopped = "5";
  return OptionIs(dest, "printer-is-accepting-jobs", "true") &&
         !OptionIs(dest, "printer-state", kStopped);
}

bool Succeeded(ipp_status_t status) {
  return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Why the scheduler gave no destination: it refused this user, or it cannot be had.
int UnreachableNumber() {
  const ipp_status_t status = Lib().cupsLastError();
  if (status == IPP_STATUS_ERROR_FORBIDDEN || status == IPP_STATUS_ERROR_NOT_AUTHORIZED ||
      status == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED) {
    return kPermissionDenied;
  }
  return kDeviceUnavailable;
}

// A lost or silent connection is the device that stopped taking output, as for a pipe;
// a scheduler that answers and refuses is an I/O error.
int FailureNumber(http_t* http) {
  if (http == nullptr || Lib().httpError(http) != 0) return kDeviceFault;
  const ipp_status_t status = Lib().cupsLastError();
  if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL) {
    return kDeviceFault;
  }
  return kDeviceIoError;
}

void AppendText(std::string& out, std::string_view cp437) {
  for (const char c : cp437) {
    const auto code = static_cast<std::uint8_t>(c);
    // Below 128 the bytes are ASCII and the line and page controls, kept as they are.
    if (code < 0x80) {
      out.push_back(c);
    } else {
      AppendUtf8(out, Cp437ToUnicode(code));
    }
  }
}

}  // namespace

struct CupsPrinter::Session {
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() { Cancel(); }

  void Cancel() noexcept {
    if (jobId == 0) return;
    CancelJob(dest.get(), jobId);
    jobId = 0;
  }

  Http http;
  Dest dest;
  Info info;
  int jobId = 0;  // the job under way, 0 between jobs
};

CupsPrinter::CupsPrinter(std::string queue, bool textJob)
    : queue_(std::move(queue)), textJob_(textJob) {}

CupsPrinter::~CupsPrinter() = default;

std::string CupsPrinter::WhyNotReady() {
  std::string why;
  if (Cups(&why) == nullptr) return "the CUPS library could not be loaded (" + why + ")";
  const Http http = Connect();
  if (!http) return "the CUPS scheduler cannot be reached";
  const std::string queue = queue_.empty() ? "the default CUPS queue" : "the CUPS queue " + queue_;
  const Dest dest = FindDest(http.get(), queue_);
  if (!dest) return queue + " is not there, or this user may not use it";
  if (!TakesJobsNow(*dest)) return queue + " is not taking jobs (stopped, or rejecting them)";
  return {};
}

int CupsPrinter::Open() {
  if (session_) return kFileAlreadyOpen;
  if (Cups() == nullptr) return kDeviceUnavailable;
  auto session = std::make_unique<Session>();
  session->http = Connect();
  if (!session->http) return kDeviceUnavailable;
  session->dest = FindDest(session->http.get(), queue_);
  if (!session->dest) return UnreachableNumber();
  if (!TakesJobsNow(*session->dest)) return kDeviceUnavailable;
  session->info.reset(Lib().cupsCopyDestInfo(session->http.get(), session->dest.get()));
  if (!session->info) return UnreachableNumber();
  session_ = std::move(session);
  buffer_.clear();
  failedWith_ = 0;
  return 0;
}

void CupsPrinter::Write(std::string_view bytes) {
  if (!session_) throw RunTimeError(kBadFileNumber);
  if (failedWith_ != 0) throw RunTimeError(failedWith_);
  if (textJob_) {
    AppendText(buffer_, bytes);
  } else {
    buffer_.append(bytes);
  }
  if (buffer_.size() >= kBufferBytes) Send();
}

void CupsPrinter::Flush() {
  if (!session_) throw RunTimeError(kBadFileNumber);
  if (failedWith_ != 0) throw RunTimeError(failedWith_);
  Send();
  FinishJob();
}

void CupsPrinter::Close() {
  if (!session_) return;
  try {
    if (failedWith_ == 0) Flush();
  } catch (...) {
    session_.reset();
    buffer_.clear();
    failedWith_ = 0;
    throw;
  }
  session_.reset();
  buffer_.clear();
  failedWith_ = 0;
}

void CupsPrinter::Send() {
  if (buffer_.empty()) return;
  if (session_->jobId == 0) StartJob();
  if (Lib().cupsWriteRequestData(session_->http.get(), buffer_.data(), buffer_.size()) !=
      HTTP_STATUS_CONTINUE) {
    Fail("cannot send the report");
  }
  buffer_.clear();
}

void CupsPrinter::StartJob() {
  Session& s = *session_;
  Options options;
  if (textJob_) options.Add("cpi", columns_ > kNarrowColumns ? "17" : "10");
  int jobId = 0;
  const std::time_t askedAt = std::time(nullptr);
  if (!Succeeded(Lib().cupsCreateDestJob(s.http.get(), s.dest.get(), s.info.get(), &jobId,
                                         kJobTitle, options.count(), options.get())) ||
      jobId == 0) {
    Fail("cannot start a job", [&] { CancelLostJob(s.dest.get(), askedAt); });
  }
  s.jobId = jobId;
  if (Lib().cupsStartDestDocument(s.http.get(), s.dest.get(), s.info.get(), jobId, kJobTitle,
                                  textJob_ ? CUPS_FORMAT_TEXT : CUPS_FORMAT_RAW, 0, nullptr,
                                  1) != HTTP_STATUS_CONTINUE) {
    Fail("cannot start the report's document");
  }
}

void CupsPrinter::FinishJob() {
  Session& s = *session_;
  if (s.jobId == 0) return;
  const ipp_status_t status =
      Lib().cupsFinishDestDocument(s.http.get(), s.dest.get(), s.info.get());
  // A connection lost before the answer leaves the status of the last exchange that had
  // one; only the HTTP status tells that this one had none.
  if (!Succeeded(status) || Lib().httpGetStatus(s.http.get()) != HTTP_STATUS_OK) {
    Fail("the report was not taken");
  }
  s.jobId = 0;
}

void CupsPrinter::Fail(const std::string& what, const std::function<void()>& cleanUp) {
  const int number = FailureNumber(session_->http.get());
  // The connection's own error first: libcups's last error may be an older exchange's.
  const int lost = Lib().httpError(session_->http.get());
  const std::string detail = "CUPS queue " + (queue_.empty() ? std::string("(default)") : queue_) +
                             ": " + what + ": " +
                             (lost != 0 ? std::strerror(lost) : Lib().cupsLastErrorString());
  // Only now: it talks to the scheduler, and libcups's last error would be its own.
  if (cleanUp) cleanUp();
  session_->Cancel();
  buffer_.clear();
  failedWith_ = number;
  throw RunTimeError(number, detail);
}

}  // namespace vevuz1
