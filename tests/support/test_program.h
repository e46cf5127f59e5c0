#pragma once
// The program as a test builds it: a platform on a backend of the test's choosing and the
// program state over a suite context and data files, made and given up in that order.
// The context and the files are the program's own, or the test's when it has them
// already (a league it generated, say).

#include <concepts>
#include <memory>
#include <utility>

#include "data/data_files.h"
#include "data/suite_context.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "support/null_backend.h"

namespace vevuz1::testing {

template <typename B = NullBackend>
class TestProgram {
  struct Own {};

 public:
  // The backend made from backendArgs (a default one without them), over a context and
  // data files of the program's own: a default context and no data files. Only arguments
  // the backend takes come here; a test's context and files go to the one below.
  template <typename... A>
  requires std::constructible_from<B, A...>
  explicit TestProgram(A&&... backendArgs) : TestProgram(Own{}, std::forward<A>(backendArgs)...) {}
  // The backend made from backendArgs, over the test's context and files.
  template <typename... A>
  TestProgram(SuiteContext& context, DataFiles& dataFiles, A&&... backendArgs)
      : ctx(context),
        files(dataFiles),
        backend(std::forward<A>(backendArgs)...),
        io(backend),
        p(io, ctx, files) {}
  TestProgram(const TestProgram&) = delete;
  TestProgram& operator=(const TestProgram&) = delete;

 private:
  template <typename... A>
  explicit TestProgram(Own, A&&... backendArgs)
      : ctx(ownCtx_),
        files(ownFiles_),
        backend(std::forward<A>(backendArgs)...),
        io(backend),
        p(io, ctx, files) {}

  SuiteContext ownCtx_;
  DataFiles ownFiles_;

 public:
  SuiteContext& ctx;
  DataFiles& files;
  B backend;
  Platform io;
  Program p;
};

// A fresh program for the next run of a test, over the test's context and files; the
// program of the run before goes first, so that no two of them are there at once.
template <typename B, typename... A>
TestProgram<B>& Restart(std::unique_ptr<TestProgram<B>>& run, SuiteContext& ctx, DataFiles& files,
                        A&&... backendArgs) {
  run.reset();
  run = std::make_unique<TestProgram<B>>(ctx, files, std::forward<A>(backendArgs)...);
  return *run;
}

}  // namespace vevuz1::testing
