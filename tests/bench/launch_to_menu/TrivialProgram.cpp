// The floor of the headless launch: a program that loads the libraries the scenario runner loads
// (Box2D, the C++ runtime) and does nothing with them.
#include <box2d/box2d.h>

int main() {
    b2World world(b2Vec2(0.0f, -10.0f));
    return world.GetBodyCount();
}
