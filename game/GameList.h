#ifndef GAME_GAMELIST_H
#define GAME_GAMELIST_H

// The one list type of the game's records: a singly linked list that owns its records, newest
// first, whose removal hands back the next record so that an update loop can remove the record
// it stands on and walk on.
//
//     GameList<LevelAShot> shots;
//     shots.pushFront(shot);                       // the newest shot comes first
//     for (auto it = shots.begin(); it != shots.end();)
//         it = offScreen(*it) ? shots.erase(it) : std::next(it);
//
// Every call costs O(1) but `insertAt` and `size`'s walk-free count, which is kept. A record
// that cannot be allocated ends the program with status 1 after one line, since a level cannot
// go on with a record missing from its lists.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <new>
#include <utility>

template <class Record>
class GameList
{
    struct Node
    {
        template <class... Args>
        explicit Node(Args&&... args) : record(std::forward<Args>(args)...)
        {
        }
        Record record;
        Node* next = nullptr;
    };

public:
    /// Walks the records in list order; erasing through the list keeps other iterators valid
    /// except those on the erased record and on the one after it.
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = Record*;
        using reference = Record&;

        Iterator() = default;
        Record& operator*() const { return node->record; }
        Record* operator->() const { return &node->record; }
        Iterator& operator++()
        {
            previous = node;
            node = node->next;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return node == other.node; }
        bool operator!=(const Iterator& other) const { return node != other.node; }

    private:
        friend class GameList;
        Iterator(Node* previous, Node* node) : previous(previous), node(node) {}
        Node* previous = nullptr;
        Node* node = nullptr;
    };

    GameList() = default;
    GameList(const GameList&) = delete;
    GameList& operator=(const GameList&) = delete;
    GameList(GameList&& other) noexcept : head(other.head), count(other.count)
    {
        other.head = nullptr;
        other.count = 0;
    }
    GameList& operator=(GameList&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            std::swap(head, other.head);
            std::swap(count, other.count);
        }
        return *this;
    }
    ~GameList() { clear(); }

    Iterator begin() { return Iterator(nullptr, head); }
    Iterator end() { return Iterator(); }

    bool empty() const { return head == nullptr; }
    std::size_t size() const { return count; }

    /// The newest record, or null when the list is empty.
    Record* front() { return head ? &head->record : nullptr; }

    /// Adds a record in front (the newest first) and returns it.
    template <class... Args>
    Record& pushFront(Args&&... args)
    {
        Node* node = make(std::forward<Args>(args)...);
        node->next = head;
        head = node;
        ++count;
        return node->record;
    }

    /// Adds a record so that it stands at `index` (0 is the front; an index past the end adds
    /// it last) and returns it. Walks the list up to the index.
    template <class... Args>
    Record& insertAt(std::size_t index, Args&&... args)
    {
        if (index == 0 || !head)
            return pushFront(std::forward<Args>(args)...);
        Node* before = head;
        for (std::size_t k = 1; k < index && before->next; ++k)
            before = before->next;
        Node* node = make(std::forward<Args>(args)...);
        node->next = before->next;
        before->next = node;
        ++count;
        return node->record;
    }

    /// Deletes the record the iterator stands on and returns the iterator of the next one.
    Iterator erase(Iterator position)
    {
        Node* node = position.node;
        if (!node)
            return end();
        Node* next = node->next;
        if (position.previous)
            position.previous->next = next;
        else
            head = next;
        delete node;
        --count;
        return Iterator(position.previous, next);
    }

    /// Deletes the record at this address when it is in the list; true when it was.
    bool remove(const Record* record)
    {
        for (Iterator it = begin(); it != end(); ++it)
            if (&*it == record)
            {
                erase(it);
                return true;
            }
        return false;
    }

    /// Deletes every record.
    void clear()
    {
        while (head)
        {
            Node* next = head->next;
            delete head;
            head = next;
        }
        count = 0;
    }

private:
    template <class... Args>
    static Node* make(Args&&... args)
    {
        Node* node = new (std::nothrow) Node(std::forward<Args>(args)...);
        if (!node)
        {
            std::fputs("Out of memory for the game's records\n", stdout);
            std::fflush(nullptr);
            std::exit(1);
        }
        return node;
    }

    Node* head = nullptr;
    std::size_t count = 0;
};

#endif
