/* SPDX-License-Identifier: MIT */
/* quilldump: writes the records of the suite's data files as CSV, JSON
   Lines or SQL, or checks them; it writes no file. */
#include <stdio.h>
#include <unistd.h>

#include <new>

#include "commandLine.h"
#include "fileRuns.h"
#include "runStatus.h"
#include "common/programArguments.h"
#include "common/reportBlock.h"

enum { OUTPUT_BUFFER_SIZE = 1 << 16 };

static char g_outputBuffer[OUTPUT_BUFFER_SIZE];

static RunStatus funcDumpFiles(const DumpRequest *request) {
  DumpStream stream{request->writer, request->rawDates, request->files.size() > 1, {}};
  funcStartDump(&stream);
  RunStatus status = RUN_CLEAN;
  for (size_t i = 0; i < request->files.size() && !ferror(stdout); i++)
    status = funcWorseStatus(status, funcDumpFile(&stream, request->files[i], request->formats[i]));
  funcFinishDump(&stream, status != RUN_TROUBLE);
  return status;
}

static RunStatus funcCheckFiles(const DumpRequest *request) {
  RunStatus status = RUN_CLEAN;
  for (size_t i = 0; i < request->files.size(); i++)
    status = funcWorseStatus(status, funcCheckFile(request->files[i], request->formats[i]));
  return status;
}

int main(int argc, char **argv) {
  funcOpenStandardDescriptors();
  funcStartReport();
  std::set_new_handler(funcEndOutOfMemory);
  DumpRequest request;
  funcReadCommandLine(argc, argv, &request);
  /* Should it fail, standard output keeps a buffer of its own. */
  if (!isatty(STDOUT_FILENO)) (void)setvbuf(stdout, g_outputBuffer, _IOFBF, sizeof g_outputBuffer);
  funcEndDump(request.check ? funcCheckFiles(&request) : funcDumpFiles(&request), NULL);
}
