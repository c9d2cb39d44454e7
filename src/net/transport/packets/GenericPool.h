#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace Torvane::NetworkLib {

// A pool that any thread may pick from. A picked element is its picker's own, so none can come back twice.
class GenericPoolBase {
public:
    class Element {
    public:
        virtual ~Element() = default;
    };

    virtual ~GenericPoolBase() = default;

    // How many elements have been made so far; 0 once disposed.
    int MaxElements() const;
    int FreeElements() const;
    bool IsDisposed() const;

    // Frees the waiting elements. From then on the pool gives none, and frees those that come back.
    void Dispose();

    // False when the pool is disposed.
    bool ReturnToPool(std::unique_ptr<Element> element);

protected:
    explicit GenericPoolBase(bool autoGrow) : autoGrow(autoGrow) {}

    // For the constructor of the class that implements CreateElement.
    void AddElements(int count);
    // An empty pool doubles if it may grow, and gives null if not.
    std::unique_ptr<Element> PickElement();

    virtual std::unique_ptr<Element> CreateElement() = 0;
    virtual void OnReturningToPool(Element&) {}

private:
    const bool autoGrow;
    mutable std::mutex mutex;
    bool isDisposed = false;
    int maxElements = 0;
    std::vector<std::unique_ptr<Element>> freeElements; // last in, first out: a warm buffer is reused first
};

template <class T> class GenericPool : public GenericPoolBase {
public:
    std::unique_ptr<T> PickFromPool() { return std::unique_ptr<T>(static_cast<T*>(PickElement().release())); }

protected:
    using GenericPoolBase::GenericPoolBase;
};

// A pool of default-constructed elements.
template <class T> class GenericPoolInstantiable : public GenericPool<T> {
public:
    GenericPoolInstantiable(int maxElements, bool autoGrow) : GenericPool<T>(autoGrow) {
        this->AddElements(maxElements);
    }

private:
    std::unique_ptr<GenericPoolBase::Element> CreateElement() override { return std::make_unique<T>(); }
};

} // namespace Torvane::NetworkLib
