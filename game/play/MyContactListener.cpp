/*
 * Mirrors Box2D's touching contacts in a vector: a begin appends the fixture pair, an end erases
 * the first equal pair, and the two solve callbacks do nothing.
 */
#include "game/play/MyContactListener.h"

#include <algorithm>

void MyContactListener::BeginContact(b2Contact* contact) {
    contacts.push_back({contact->GetFixtureA(), contact->GetFixtureB()});
}

void MyContactListener::EndContact(b2Contact* contact) {
    const MyContact ended{contact->GetFixtureA(), contact->GetFixtureB()};
    auto it = std::find(contacts.begin(), contacts.end(), ended);
    if (it != contacts.end()) contacts.erase(it);
}

void MyContactListener::PreSolve(b2Contact*, const b2Manifold*) {}

void MyContactListener::PostSolve(b2Contact*, const b2ContactImpulse*) {}
