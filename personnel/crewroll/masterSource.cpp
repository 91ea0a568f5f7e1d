/* SPDX-License-Identifier: MIT */
#include "crewroll.h"

#include <limits.h>
#include <string.h>

#include "keyArrays.h"
#include "masterFile.h"

/* The source being listed, for the look before each block goes out. */
static const MasterSource *g_listedSource;

/* The listing's claim writer: a block of the listing goes out only while
   the file its records were taken from is the file mapped; the listing of
   one that was cut or written to since ends with the record read error. */
static int funcCheckListedRecords(const ReportClaim *, int count) {
  const bool changed =
      g_listedSource != NULL && g_listedSource->inMemory && funcFileImageChanged(&g_listedSource->image);
  return changed ? 0 : count;
}

[[noreturn]] static void funcEndListedSourceChanged(int32_t) { funcEndMasterRecordReadError(); }

static const ClaimWriter g_listedSourceCheck = {funcCheckListedRecords, funcEndListedSourceChanged};

void funcOpenMasterSource(MasterSource *source, FILE *master) {
  g_listedSource = source;
  funcSetClaimWriter(&g_listedSourceCheck);
  source->master = master;
  source->image = StructFileImage{};
  source->inMemory = true;
  switch (funcMapFileImage(fileno(master), &source->image)) {
    case FILE_IMAGE_READ: return;
    case FILE_IMAGE_NO_MEMORY: /* read record by record */
      funcReleaseFileImage(&source->image);
      source->inMemory = false;
      fseek(master, 0, SEEK_SET);
      return;
    case FILE_IMAGE_READ_ERROR: funcReleaseFileImage(&source->image); funcEndMasterLoadError();
  }
}

int funcLoadListingKeys(int32_t **keys, int32_t **recNos, const MasterSource *source) {
  if (!source->inMemory) return funcLoadPMKeys(keys, recNos, source->master);
  const size_t records = source->image.size / MASTER_RECORD_SIZE;
  if (records > (size_t)INT_MAX) funcEndOutOfKeyMemory();
  const int count = (int)records;
  /* the room that growing the arrays key by key would end with, at once */
  funcReserveKeyArray(keys, count);
  funcReserveKeyArray(recNos, count);
  const unsigned char *record = source->image.bytes;
  for (int i = 0; i < count; i++, record += MASTER_RECORD_SIZE) {
    (*keys)[i] = funcLoadIntField(g_masterLayout, MF_EMP_NO, record);
    (*recNos)[i] = i;
  }
  /* A file cut or written to under its mapping: its keys are not all there. */
  if (funcFileImageChanged(&source->image)) funcEndMasterLoadError();
  return count;
}

void funcFetchPMRec(int position, const int32_t *recNos, FILE *master, unsigned char *buffer) {
  funcReadMasterRecord(master, recNos[position], buffer);
}

/* Records ahead of the one listed whose bytes are asked for: in key order
   they lie all over the file, and waiting for each in turn costs a fifth of
   the listing. */
enum { PREFETCH_RECORDS_AHEAD = 16 };

static void funcPrefetchRecord(const MasterSource *source, int position, const int32_t *recNos) {
  if (position >= (int)(source->image.size / MASTER_RECORD_SIZE)) return;
  const unsigned char *record = source->image.bytes + (size_t)recNos[position] * MASTER_RECORD_SIZE;
  for (int line = 0; line < MASTER_RECORD_SIZE; line += 64) __builtin_prefetch(record + line);
  __builtin_prefetch(record + MASTER_RECORD_SIZE - 1);
}

void funcListingRecord(const MasterSource *source, int position, const int32_t *recNos, unsigned char *buffer) {
  if (!source->inMemory) {
    funcFetchPMRec(position, recNos, source->master, buffer);
    return;
  }
  funcPrefetchRecord(source, position + PREFETCH_RECORDS_AHEAD, recNos);
  memcpy(buffer, source->image.bytes + (size_t)recNos[position] * MASTER_RECORD_SIZE, MASTER_RECORD_SIZE);
  if (funcFileImageCut(&source->image)) funcEndMasterRecordReadError();
}

void funcCloseMasterSource(MasterSource *source) {
  funcReleaseFileImage(&source->image);
  g_listedSource = NULL;
}
