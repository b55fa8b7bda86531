#pragma once
// Widget diagnostics: how a widget tells the person who runs the host why a request fell back, beyond
// what its entries and its own lines show. The widget reports the error itself; the host that listens
// shows its what() where that person looks (standard error, or the status of --watch). With no host
// listening, a report goes nowhere.
//
//   } catch (const WidgetError& error) {
//     if (const auto* cause = error.underlyingError()) WidgetKit::reportDiagnostic(*cause);
//   }

#include <exception>
#include <functional>

namespace WidgetKit {

void reportDiagnostic(const std::exception& error);

// The host's side: while a listener lives, the reports made on its thread go to it (to the innermost
// one when they are nested). Requests run on the thread that asks for them, so this is all it takes.
class DiagnosticListener {
 public:
  using Hear = std::function<void(const std::exception&)>;

  explicit DiagnosticListener(Hear hear);
  ~DiagnosticListener();
  DiagnosticListener(const DiagnosticListener&) = delete;
  DiagnosticListener& operator=(const DiagnosticListener&) = delete;

 private:
  friend void reportDiagnostic(const std::exception& error);

  Hear hear_;
  DiagnosticListener* outer_;
};

}  // namespace WidgetKit
