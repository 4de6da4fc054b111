#pragma once

#include "framework/app/CrashReport.h"

#include <string>

namespace Zest {

class ZestAppBase;

// The process-wide crash handler. Installed by the entry function before the application exists;
// the application registers itself at the end of its construction and unregisters when it goes.
// On a fault, on whichever thread:
//
//   report built and crash.txt written (nothing allocated or locked) -> demo kept -> the main
//   thread held -> the application hidden -> "Fatal Error!" window (a fresh process of the
//   program, which makes the names readable and holds the report on the clipboard)
//   -> the fault raised again with its default action, so the shell sees it
//
// Each step after the report runs under a watchdog that ends the process by the fault when the
// step hangs. The handler runs once; a fault inside it ends the process at once.
class CrashHandler {
public:
    // Writes the running demo (closing filler records, then the file, through a temporary file
    // and a rename) and returns the written file's path, or null when no demo was kept. Runs in
    // the fault handler, so it allocates nothing: the demo code registers it.
    using DemoKeeper = const char* (*)(ZestAppBase& app);

    // The environment variable that makes the program show a report instead of starting the game,
    // and the one naming the descriptor it reports "window up" on.
    static constexpr const char* kReportVariable = "ZEST_CRASH_REPORT";
    static constexpr const char* kReadyVariable = "ZEST_CRASH_READY_FD";

    static void Install();
    static void Remove();
    // app: the application, or null to forget it (not owned).
    static void RegisterApp(ZestAppBase* app);
    static void SetDemoKeeper(DemoKeeper keeper);
    // Whether the fault shows the report window (tests and headless runs may turn it off).
    static void SetShowDialog(bool show);

    // Full path of the report file: the user state folder + "/crash.txt".
    static const char* ReportPath();
    // The preserved demo's path after a fault; empty when none was kept.
    static const char* PreservedDemoPath();

    // Builds the whole report for a captured fault into `report` (also used by tests).
    static void BuildReport(const FaultInfo& fault, CrashReport& report);

    // In the fresh process started by the handler, called first by the entry function (it takes
    // its variables out of the environment): makes the symbol names of the report named by
    // kReportVariable readable (in the file too), shows it in the "Fatal Error!" window, holding it
    // on the clipboard, until "Close Now". Returns false at once when the variable is not set (a
    // normal start).
    static bool ShowReportWindowIfAsked();

    // The header text shown above the report.
    static constexpr const char* kHeaderText = "An unexpected error has occured!";

private:
    static void OnFault(const FaultInfo& fault);
    static void KeepDemo();
    static void SetPreservedDemo(const char* path);
};

}  // namespace Zest
