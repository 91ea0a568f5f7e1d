/* SPDX-License-Identifier: MIT */
#include "crewroll.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "masterFile.h"

void funcOpenMasterSource(MasterSource *source, FILE *master) {
  source->master = master;
  source->image = NULL;
  source->imageSize = 0;
  const int fd = fileno(master);
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return;
  unsigned char *image = (unsigned char *)malloc((size_t)status.st_size);
  if (image == NULL) return;
  size_t done = 0;
  while (done < (size_t)status.st_size) {
    const ssize_t n = read(fd, image + done, (size_t)status.st_size - done);
    if (n > 0) {
      done += (size_t)n;
    } else if (n == 0) {
      break; /* cut short since: what is left is the file */
    } else if (errno != EINTR) {
      free(image);
      funcEndMasterLoadError();
    }
  }
  source->image = image;
  source->imageSize = done;
}

int funcLoadListingKeys(int32_t **keys, int32_t **recNos, const MasterSource *source) {
  if (source->image == NULL) return funcLoadPMKeys(keys, recNos, source->master);
  const int count = (int)(source->imageSize / MASTER_RECORD_SIZE);
  for (int i = 0; i < count; i++)
    funcStoreMasterKey(keys, recNos, i,
                       funcLoadIntField(g_masterLayout, MF_EMP_NO, source->image + (size_t)i * MASTER_RECORD_SIZE));
  return count;
}

void funcFetchPMRec(int position, const int32_t *recNos, FILE *master, unsigned char *buffer) {
  funcReadMasterRecord(master, recNos[position], buffer);
}

const unsigned char *funcListingRecord(const MasterSource *source, int position, const int32_t *recNos,
                                       unsigned char *buffer) {
  if (source->image == NULL) {
    funcFetchPMRec(position, recNos, source->master, buffer);
    return buffer;
  }
  return source->image + (size_t)recNos[position] * MASTER_RECORD_SIZE;
}

void funcCloseMasterSource(MasterSource *source) {
  free(source->image);
  source->image = NULL;
}
