#pragma once
// Seconds played today and the named moments every timer of the game keeps.
#include "progress/DateTimeJson.h"

#include "framework/JsonData.h"

#include "engine/DateTime.h"

#include <string>
#include <vector>

class UTimeKeyPair {
public:
    std::string key;
    engine::DateTime value;
};
DATA_RECORD(UTimeKeyPair, key, value)

class UTimeData {
public:
    float onlineTime = 0;
    std::vector<UTimeKeyPair> keyPairs;

    // The moment under `key`, or the unset moment.
    engine::DateTime Get(const std::string& key) const {
        for (const UTimeKeyPair& p : keyPairs)
            if (p.key == key) return p.value;
        return {};
    }
    // Pairs are only ever added or overwritten, never removed.
    void Set(const std::string& key, engine::DateTime value) {
        for (UTimeKeyPair& p : keyPairs)
            if (p.key == key) {
                p.value = value;
                return;
            }
        keyPairs.push_back(UTimeKeyPair{key, value});
    }
    engine::DateTime operator[](const std::string& key) const { return Get(key); }
};
DATA_RECORD(UTimeData, onlineTime, keyPairs)
