#pragma once

// The printing interface over Qt PrintSupport: the system's print queues
// and a queue that writes a PDF file.
class PrintingLibrary {
public:
    // True when printing is possible: the system has a print queue or a
    // PDF file can be written.
    bool spoolInitialize();
    void spoolTerminate();

private:
    bool initialized_ = false;
};
