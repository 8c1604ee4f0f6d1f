#pragma once
// While it lives, every write of a money key (core/MoneyKeys.h) outside a grant, or without
// durability, is reported as a fault: "fault money key KEY written outside a grant" or
// "... written without durability". The scenario checks fail on any fault line.

namespace sim {

class MoneyWatch {
public:
    MoneyWatch();
    ~MoneyWatch();
    MoneyWatch(const MoneyWatch&) = delete;
    MoneyWatch& operator=(const MoneyWatch&) = delete;
};

}  // namespace sim
