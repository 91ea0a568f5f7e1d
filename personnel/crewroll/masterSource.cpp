/* SPDX-License-Identifier: MIT */
#include "crewroll.h"

#include <stdlib.h>
#include <sys/stat.h>

#include "fileImage.h"
#include "masterFile.h"

void funcOpenMasterSource(MasterSource *source, FILE *master) {
  source->master = master;
  source->image = NULL;
  source->imageSize = 0;
  struct stat status;
  if (fstat(fileno(master), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return;
  StructFileImage image = {NULL, 0, 0};
  switch (funcReadFileImage(master, &image)) {
    case FILE_IMAGE_READ:
      source->image = image.bytes;
      source->imageSize = image.size;
      return;
    case FILE_IMAGE_NO_MEMORY: /* read record by record */
      free(image.bytes);
      fseek(master, 0, SEEK_SET);
      return;
    case FILE_IMAGE_READ_ERROR: free(image.bytes); funcEndMasterLoadError();
  }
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
