#pragma once
// The logical x of every bar of a chart: one vector, made with the chart's
// layout and never changed after, that the chart and each of its renderers
// read without a copy of their own.

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class BarXs {
public:
    BarXs() : BarXs(std::vector<int>()) {}
    // Implicit: a renderer made from a plain vector of x values holds it alone.
    BarXs(std::vector<int> x) : x_(std::make_shared<const std::vector<int>>(std::move(x))) {}
    BarXs(std::initializer_list<int> x) : BarXs(std::vector<int>(x)) {}

    const std::vector<int>& operator*() const { return *x_; }
    const std::vector<int>* operator->() const { return x_.get(); }

private:
    std::shared_ptr<const std::vector<int>> x_;
};
