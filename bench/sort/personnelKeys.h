// SPDX-License-Identifier: MIT
// Key arrays shaped like crewkeys' transaction keys: a transaction code, an
// employee number and the record's position, the same for a given count.
#pragma once

#include <random>
#include <vector>

struct PersonnelKeys {
  std::vector<char> codes;
  std::vector<int> employeeNumbers;
  std::vector<int> positions;
};

// Employee numbers from lowest to highest: a wide range by default, or a few
// hundred employees as in a batch of the suite.
inline PersonnelKeys funcMakePersonnelKeys(int count, int lowest = 100000, int highest = 999999) {
  static const char codes[] = {'a', 'c', 'd'};
  std::mt19937 random(20260315);
  std::uniform_int_distribution<int> employeeNumber(lowest, highest);
  PersonnelKeys keys;
  for (int i = 0; i < count; i++) {
    keys.codes.push_back(codes[random() % 3]);
    keys.employeeNumbers.push_back(employeeNumber(random));
    keys.positions.push_back(i);
  }
  return keys;
}
