/* SPDX-License-Identifier: MIT */
// quilldump: writes the records of the suite's data files as CSV or JSON
// Lines, or checks them; it writes no file.
#include <stdio.h>
#include <unistd.h>

#include "commandLine.h"
#include "fileRuns.h"
#include "common/programArguments.h"
#include "common/reportStream.h"

enum { OUTPUT_BUFFER_SIZE = 1 << 16 };

static char g_outputBuffer[OUTPUT_BUFFER_SIZE];

int main(int argc, char **argv) {
  funcOpenStandardDescriptors();
  funcStartReport();
  DumpRequest request;
  funcReadCommandLine(argc, argv, &request);
  if (!isatty(STDOUT_FILENO)) setvbuf(stdout, g_outputBuffer, _IOFBF, sizeof g_outputBuffer);
  int status = 0;
  for (size_t i = 0; i < request.files.size(); i++) {
    const char *path = request.files[i];
    int fileStatus = request.check ? funcCheckFile(path, request.formats[i])
                                   : funcDumpFile(path, request.formats[i], request.writer);
    if (fileStatus != 0) status = 1;
  }
  return funcFinishReport(status);
}
