#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

namespace frameworks {

/// Five classic ways of sorting a list in place, ascending by the elements' own less-than.
class Sort {
public:
    /// Equal elements keep their order.
    template <class List>
    static List& insertSort(List& list) {
        insertAtGap(list, 1);
        return list;
    }

    template <class List>
    static List& shellSort(List& list) {
        for (std::size_t gap = std::size(list) / 2; gap > 0; gap /= 2) insertAtGap(list, gap);
        return list;
    }

    template <class List>
    static List& selectSort(List& list) {
        for (std::size_t i = 0; i < std::size(list); ++i) {
            for (std::size_t j = i + 1; j < std::size(list); ++j) order(list[i], list[j]);
        }
        return list;
    }

    template <class List>
    static void bubbleSort(List& list) {
        for (std::size_t unsorted = std::size(list); unsorted > 1; --unsorted) {
            for (std::size_t i = 1; i < unsorted; ++i) order(list[i - 1], list[i]);
        }
    }

    template <class List>
    static List& quickSort(List& list) {
        sortRange(std::begin(list), std::end(list));
        return list;
    }

private:
    /// Whether the two had to be swapped.
    template <class T>
    static bool order(T& left, T& right) {
        const bool reversed = right < left;
        if (reversed) std::ranges::swap(left, right);
        return reversed;
    }

    template <class List>
    static void insertAtGap(List& list, std::size_t gap) {
        for (std::size_t i = gap; i < std::size(list); ++i) {
            for (std::size_t at = i; at >= gap && order(list[at - gap], list[at]);) at -= gap;
        }
    }

    /// Swaps the pivot, at first `*low`, from end to end until the ends meet at its place.
    template <class Iterator>
    static Iterator partition(Iterator low, Iterator high) {
        while (low < high) {
            while (low < high && !order(*low, *high)) --high;
            while (low < high && !order(*low, *high)) ++low;
        }
        return low;
    }

    /// Only the shorter side recurses, so a sorted list cannot exhaust the stack.
    template <class Iterator>
    static void sortRange(Iterator first, Iterator last) {
        while (last - first > 1) {
            const Iterator pivot = partition(first, last - 1);
            if (pivot - first < last - pivot) {
                sortRange(std::exchange(first, pivot + 1), pivot);
            } else {
                sortRange(pivot + 1, std::exchange(last, pivot));
            }
        }
    }
};

} // namespace frameworks
