/*
 * Keeps a per-thread chain of listeners linked through outer_, and hands each report to the
 * innermost one.
 */
#include "Platform/WidgetKit/WidgetDiagnostics.hpp"

namespace WidgetKit {
namespace {

thread_local DiagnosticListener* listening = nullptr;

}  // namespace

// Pushes onto the chain, and the destructor pops it, so nested listeners must end in the reverse
// order of their creation.
DiagnosticListener::DiagnosticListener(Hear hear) : hear_(std::move(hear)), outer_(listening) { listening = this; }

DiagnosticListener::~DiagnosticListener() { listening = outer_; }

void reportDiagnostic(const std::exception& error) {
  if (listening != nullptr) {
    listening->hear_(error);
  }
}

}  // namespace WidgetKit
