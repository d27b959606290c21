#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wm3/object/Object.h"

// The stream of the top-level objects (empty, with a test failure, when
// saving fails); the bytes loaded into a fresh stream, true when accepted.
std::vector<unsigned char> SaveObjects(const std::vector<Wm3::Object*>& rkTopLevel);
bool LoadObjects(const std::vector<unsigned char>& rkBytes, Wm3::Stream& rkStream);

// Where the body of the first record of the type (and, with iSkip, of the
// later ones) lies in a well-formed stream, and its length; false when there
// is no such record.
struct RecordBody
{
    size_t At;
    size_t Length;
};
bool FindRecord(const std::vector<unsigned char>& rkBytes, const std::string& rkType, RecordBody& rkBody,
                int iSkip = 0);

// 4-byte little-endian fields.
std::uint32_t GetU32(const std::vector<unsigned char>& rkBytes, size_t uiAt);
void SetU32(std::vector<unsigned char>& rkBytes, size_t uiAt, std::uint32_t uiValue);
void SetFloat(std::vector<unsigned char>& rkBytes, size_t uiAt, float fValue);

// Enters the scene and animation factories.
void RegisterTestFactories();
