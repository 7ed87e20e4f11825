#pragma once

// Prints every refresh of the battery model to the terminal: the app's only output until its
// screens exist.
class RefreshPrinter {
public:
    RefreshPrinter();
    ~RefreshPrinter();
    RefreshPrinter(const RefreshPrinter&) = delete;
    RefreshPrinter& operator=(const RefreshPrinter&) = delete;

private:
    void print() const;
};
