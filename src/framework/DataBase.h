#pragma once

// The base of plain data records kept by the framework's holders.
class DataBase {
public:
    virtual ~DataBase() = default;
};
