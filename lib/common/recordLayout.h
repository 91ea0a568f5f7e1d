/* SPDX-License-Identifier: MIT */
/* Fixed-length binary records: one table of (field, offset, width) per file,
   and the packing and unpacking that read from it. Fields are stored at their
   offsets without gaps; numbers in little-endian byte order, unaligned; text
   fields over their full width, zero-padded. Header-only, so that a program
   can use it without linking anything of the suite. */
#ifndef QUILL_RECORD_LAYOUT_H
#define QUILL_RECORD_LAYOUT_H

#include <endian.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

enum FieldKind {
  FIELD_CHAR,    /* one byte */
  FIELD_INT32,   /* 32-bit signed integer */
  FIELD_FLOAT32, /* IEEE-754 single precision */
  FIELD_TEXT,    /* width bytes, copied whole */
  FIELD_TIME64   /* 64-bit signed seconds since the epoch */
};

struct FieldLayout {
  const char *name;
  int offset; /* in the file record */
  int width;  /* in the file record */
  FieldKind kind;
  size_t memberOffset; /* in the in-memory record */
};

/* A field of the in-memory Record at offset in the file record, as wide
   there as its member. */
#define RECORD_FIELD(Record, member, offset, kind) \
  { #member, offset, (int)sizeof(((Record *)nullptr)->member), kind, offsetof(Record, member) }

/* The width a field of kind has in the file; 0 for text, which has any. */
constexpr int funcKindWidth(FieldKind kind) {
  switch (kind) {
    case FIELD_CHAR: return 1;
    case FIELD_INT32:
    case FIELD_FLOAT32: return 4;
    case FIELD_TIME64: return 8;
    case FIELD_TEXT: return 0;
  }
  return -1;
}

/* Whether the count fields of layout follow one another from offset 0
   without gaps or overlaps, fill recordSize bytes exactly, and are each as
   wide as their kind; for the compiler to check each table. */
constexpr bool funcLayoutIsSound(const FieldLayout *layout, size_t count, int recordSize) {
  int end = 0;
  for (size_t i = 0; i < count; i++) {
    const int kindWidth = funcKindWidth(layout[i].kind);
    if (layout[i].offset != end || layout[i].width < 1 || (kindWidth != 0 && layout[i].width != kindWidth))
      return false;
    end += layout[i].width;
  }
  return end == recordSize;
}

static inline void funcStoreLittleEndian(unsigned char *destination, uint64_t value, int width) {
  for (int i = 0; i < width; i++) destination[i] = (unsigned char)(value >> (8 * i));
}

static inline uint64_t funcLoadLittleEndian(const unsigned char *source, int width) {
  /* the widths of numbers and times in one load each */
  if (width == 4) {
    uint32_t value;
    memcpy(&value, source, sizeof value);
    return le32toh(value);
  }
  if (width == 8) {
    uint64_t value;
    memcpy(&value, source, sizeof value);
    return le64toh(value);
  }
  uint64_t value = 0;
  for (int i = 0; i < width; i++) value |= (uint64_t)source[i] << (8 * i);
  return value;
}

static inline int32_t funcLoadInt32(const unsigned char *source) {
  return (int32_t)(uint32_t)funcLoadLittleEndian(source, 4);
}

static inline void funcStoreInt32(unsigned char *destination, int32_t value) {
  funcStoreLittleEndian(destination, (uint32_t)value, 4);
}

static inline float funcLoadFloat32(const unsigned char *source) {
  const uint32_t bits = (uint32_t)funcLoadLittleEndian(source, 4);
  float value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

/* Field field of a packed record, read or written through its layout. */
static inline const unsigned char *funcFieldBytes(const FieldLayout *layout, int field, const unsigned char *record) {
  return record + layout[field].offset;
}

static inline int32_t funcLoadIntField(const FieldLayout *layout, int field, const unsigned char *record) {
  return funcLoadInt32(funcFieldBytes(layout, field, record));
}

static inline float funcLoadFloatField(const FieldLayout *layout, int field, const unsigned char *record) {
  return funcLoadFloat32(funcFieldBytes(layout, field, record));
}

static inline int64_t funcLoadTimeField(const FieldLayout *layout, int field, const unsigned char *record) {
  return (int64_t)funcLoadLittleEndian(funcFieldBytes(layout, field, record), 8);
}

static inline void funcStoreTimeField(const FieldLayout *layout, int field, unsigned char *record, int64_t value) {
  funcStoreLittleEndian(record + layout[field].offset, (uint64_t)value, 8);
}

/* Packs the first fieldCount fields of record into buffer (which the caller
   has cleared). */
static inline void funcPackRecord(const FieldLayout *layout, int fieldCount, const void *record,
                                  unsigned char *buffer) {
  const unsigned char *base = (const unsigned char *)record;
  /* Unrolled, a constant table's fields become plain moves. */
#pragma GCC unroll 32
  for (int i = 0; i < fieldCount; i++) {
    const FieldLayout *f = &layout[i];
    const unsigned char *member = base + f->memberOffset;
    unsigned char *target = buffer + f->offset;
    switch (f->kind) {
      case FIELD_CHAR:
      case FIELD_TEXT: memcpy(target, member, (size_t)f->width); break;
      case FIELD_INT32: {
        int32_t v;
        memcpy(&v, member, sizeof v);
        funcStoreLittleEndian(target, (uint32_t)v, 4);
        break;
      }
      case FIELD_FLOAT32: {
        uint32_t bits;
        memcpy(&bits, member, sizeof bits);
        funcStoreLittleEndian(target, bits, 4);
        break;
      }
      case FIELD_TIME64: {
        int64_t v;
        memcpy(&v, member, sizeof v);
        funcStoreLittleEndian(target, (uint64_t)v, 8);
        break;
      }
    }
  }
}

/* Unpacks the first fieldCount fields of buffer into record. */
static inline void funcUnpackRecord(const FieldLayout *layout, int fieldCount, const unsigned char *buffer,
                                    void *record) {
  unsigned char *base = (unsigned char *)record;
#pragma GCC unroll 32
  for (int i = 0; i < fieldCount; i++) {
    const FieldLayout *f = &layout[i];
    unsigned char *member = base + f->memberOffset;
    const unsigned char *source = buffer + f->offset;
    switch (f->kind) {
      case FIELD_CHAR:
      case FIELD_TEXT: memcpy(member, source, (size_t)f->width); break;
      case FIELD_INT32: {
        int32_t v = funcLoadInt32(source);
        memcpy(member, &v, sizeof v);
        break;
      }
      case FIELD_FLOAT32: {
        uint32_t bits = (uint32_t)funcLoadLittleEndian(source, 4);
        memcpy(member, &bits, sizeof bits);
        break;
      }
      case FIELD_TIME64: {
        int64_t v = (int64_t)funcLoadLittleEndian(source, 8);
        memcpy(member, &v, sizeof v);
        break;
      }
    }
  }
}

#endif
