// Printer 0 and the DOS printer device, played by the system's default print
// queue. The queue is asked and fed through the print system's own library:
// no command is run, and the bytes of a job go to the queue as they are.
//
// The library (with the thirty it brings) is loaded when something is first
// printed or the printer asked, not at every start of every program that
// might print: its header gives the types, the calls go through pointers.
#include <cups/cups.h>
#include <dlfcn.h>
#include <signal.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

#include "pc.h"
#include "terminal.h"

namespace {

constexpr uint8_t printer_not_busy = 0x80;
constexpr uint8_t printer_selected = 0x10;

// A print system that does not answer within these times has no printer to
// offer.
constexpr int connect_timeout_ms = 5000;
constexpr double answer_timeout_seconds = 10;

constexpr const char* job_title = "ZEL MATH";

// The printer-state values of a queue.
constexpr int queue_processing = 4;
constexpr int queue_stopped = 5;

// The print system's calls, found in its library on first use.
struct cups_calls {
  decltype(&cupsSetPasswordCB2) set_password_cb;
  decltype(&httpConnect2) connect;
  decltype(&cupsServer) server;
  decltype(&ippPort) port;
  decltype(&cupsEncryption) encryption;
  decltype(&httpSetTimeout) set_timeout;
  decltype(&httpClose) close;
  decltype(&cupsFreeDests) free_dests;
  decltype(&cupsGetNamedDest) get_named_dest;
  decltype(&cupsGetOption) get_option;
  decltype(&cupsStartDocument) start_document;
  decltype(&cupsWriteRequestData) write_request_data;
  decltype(&cupsFinishDocument) finish_document;
  decltype(&cupsCreateJob) create_job;
  decltype(&cupsCancelJob2) cancel_job;
};

// The calls, or null where the library cannot be loaded (the print system
// is not installed): then there is no printer.
const cups_calls* cups() {
  static const cups_calls* const loaded = []() -> const cups_calls* {
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static cups_calls calls;
    bool found = true;
    auto get = [&](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(
          dlsym(library, name));
      found = found && call != nullptr;
    };
    get(calls.set_password_cb, "cupsSetPasswordCB2");
    get(calls.connect, "httpConnect2");
    get(calls.server, "cupsServer");
    get(calls.port, "ippPort");
    get(calls.encryption, "cupsEncryption");
    get(calls.set_timeout, "httpSetTimeout");
    get(calls.close, "httpClose");
    get(calls.free_dests, "cupsFreeDests");
    get(calls.get_named_dest, "cupsGetNamedDest");
    get(calls.get_option, "cupsGetOption");
    get(calls.start_document, "cupsStartDocument");
    get(calls.write_request_data, "cupsWriteRequestData");
    get(calls.finish_document, "cupsFinishDocument");
    get(calls.create_job, "cupsCreateJob");
    get(calls.cancel_job, "cupsCancelJob2");
    return found ? &calls : nullptr;
  }();
  return loaded;
}

// A queue that wants a password does not get one: the print system would
// ask for it on the terminal, over the student's screen.
const char* no_password(const char*, http_t*, const char*, const char*, void*) {
  return nullptr;
}

// One connection to the print server, closed when it goes.
class print_server {
 public:
  print_server() : calls_(cups()) {
    if (calls_ == nullptr) return;
    calls_->set_password_cb(no_password, nullptr);
    http_ =
        calls_->connect(calls_->server(), calls_->port(), nullptr, AF_UNSPEC,
                        calls_->encryption(), 1, connect_timeout_ms, nullptr);
    if (http_ != nullptr) {
      calls_->set_timeout(http_, answer_timeout_seconds, nullptr, nullptr);
    }
  }
  ~print_server() {
    if (http_ != nullptr) calls_->close(http_);
  }
  print_server(const print_server&) = delete;
  print_server& operator=(const print_server&) = delete;
  http_t* get() const { return http_; }
  const cups_calls& calls() const { return *calls_; }  // once get() is set

 private:
  const cups_calls* calls_;
  http_t* http_ = nullptr;
};

struct free_destination {
  void operator()(cups_dest_t* dest) const { cups()->free_dests(1, dest); }
};
using destination = std::unique_ptr<cups_dest_t, free_destination>;

// The student's default destination with its queue's attributes; null when
// none is named or the server cannot say.
destination default_destination(const print_server& server) {
  if (server.get() == nullptr) return nullptr;
  return destination(
      server.calls().get_named_dest(server.get(), nullptr, nullptr));
}

print_queue_state state_of(const cups_dest_t* dest) {
  print_queue_state queue;
  if (dest == nullptr) return queue;
  queue.named = true;
  auto option = [dest](const char* name) {
    return cups()->get_option(name, dest->num_options, dest->options);
  };
  if (const char* state = option("printer-state")) {
    queue.state = std::atoi(state);
  }
  if (const char* accepting = option("printer-is-accepting-jobs")) {
    queue.accepting = std::string_view(accepting) != "false";
  }
  if (const char* reasons = option("printer-state-reasons")) {
    queue.reasons = reasons;
  }
  return queue;
}

// Whether one state reason (a keyword with an optional severity suffix)
// takes the printer off line.
bool stops_the_printer(std::string_view reason) {
  for (std::string_view severity : {"-report", "-warning", "-error"}) {
    if (reason.ends_with(severity)) {
      reason.remove_suffix(severity.size());
      break;
    }
  }
  return reason == "paused" || reason == "offline" || reason == "shutdown";
}

bool any_reason_stops(std::string_view reasons) {
  while (!reasons.empty()) {
    const size_t comma = reasons.find(',');
    if (stops_the_printer(reasons.substr(0, comma))) return true;
    if (comma == std::string_view::npos) break;
    reasons.remove_prefix(comma + 1);
  }
  return false;
}

// A server that goes away in the middle of a job must not end the program:
// the write fails instead.
class broken_pipe_ignored {
 public:
  broken_pipe_ignored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &old_);
  }
  ~broken_pipe_ignored() { sigaction(SIGPIPE, &old_, nullptr); }
  broken_pipe_ignored(const broken_pipe_ignored&) = delete;
  broken_pipe_ignored& operator=(const broken_pipe_ignored&) = delete;

 private:
  struct sigaction old_ {};
};

// Sends the lines as the one document of job `job`; true once the queue has
// taken all of it.
bool send_document(const cups_calls& calls, http_t* http, const char* queue,
                   int job, std::span<const std::string> lines) {
  if (calls.start_document(http, queue, job, job_title, CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    return false;
  }
  bool sent = true;
  for (const std::string& line : lines) {
    if (calls.write_request_data(http, line.data(), line.size()) !=
        HTTP_STATUS_CONTINUE) {
      sent = false;
      break;
    }
  }
  // The document is ended either way, so that the connection is free again.
  const bool finished = calls.finish_document(http, queue) == IPP_STATUS_OK;
  return sent && finished;
}

}  // namespace

uint8_t printer_status_of(const print_queue_state& queue) {
  if (!queue.named || !queue.accepting || queue.state == queue_stopped ||
      any_reason_stops(queue.reasons)) {
    return printer_not_busy;
  }
  if (queue.state == queue_processing) return printer_selected;
  return printer_not_busy | printer_selected;
}

uint8_t bios_printer_status() {
  // Whatever the program has drawn is shown while the queue is asked.
  terminal_sync_if_started();
  const print_server server;
  return printer_status_of(state_of(default_destination(server).get()));
}

bool printer_print(std::span<const std::string> lines) {
  terminal_sync_if_started();
  const broken_pipe_ignored guard;
  const print_server server;
  const destination dest = default_destination(server);
  if (dest == nullptr) return false;
  http_t* http = server.get();
  const cups_calls& calls = server.calls();
  const int job = calls.create_job(http, dest->name, job_title, 0, nullptr);
  if (job == 0) return false;
  if (send_document(calls, http, dest->name, job, lines)) return true;
  // A job that was not taken whole is not left behind to print in part.
  calls.cancel_job(http, dest->name, job, 0);
  return false;
}
