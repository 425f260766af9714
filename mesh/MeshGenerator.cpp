#include "MeshGenerator.h"

#include "platform/Files.h"
#include "platform/NumberFormat.h"
#include "platform/RunTime.h"
#include "platform/TextIO.h"
#include "project/DeckFields.h"
#include "project/Quantities.h"
#include "project/FieldFormat.h"
#include "project/ProgramData.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <sstream>
#include <utility>

namespace {

struct Point {
    double x = 0;
    double y = 0;
};

// A division line is level (plumb) when its ends differ by less than this in
// y (in x); exactly this much counts as sloped, which the general formula
// handles exactly.
constexpr double kStraightTolerance = 0.001;

// Twice the area (mm2) at or below which an element has none: rounding noise
// of two-decimal coordinates stays far below it, while an element of
// 0.01 x 0.01 mm stays above.
constexpr double kNoArea = 1e-6;

std::string BlockName(int b) { return std::to_string(b) + "番目のブロック"; }

[[noreturn]] void Refuse(const std::string& text) { throw UserMessageError(text); }

struct Block {
    int number = 0;
    Point corner[5];  // 1 A lower left, 2 B lower right, 3 C upper right, 4 D upper left
    int nx = 0;
    int ny = 0;
    int NodeCount() const { return (nx + 1) * (ny + 1); }
    int ElementCount() const { return nx * ny; }
};

Block ReadBlock(const ProgramData& Data, int b) {
    Block block;
    block.number = b;
    for (int k = 1; k <= 4; ++k) block.corner[k] = {Data.BlockCorner(b, k, 1), Data.BlockCorner(b, k, 2)};
    block.nx = Data.DivCount(b, 1);
    block.ny = Data.DivCount(b, 2);
    return block;
}

// Everything that can be refused before a single node is computed.
std::vector<Block> CheckedBlocks(const ProgramData& Data) {
    const std::string noElement = "要素ができません。ブロックをＸ方向とＹ方向の両方に分割してください。";
    if (Data.BlockCount < 1) Refuse(noElement);
    if (Data.BlockCount > Data.MaxBlock)
        Refuse("ブロックの数は" + std::to_string(Data.MaxBlock) + "以下にしてください。");
    std::vector<Block> blocks;
    long elements = 0;
    for (int b = 1; b <= Data.BlockCount; ++b) {
        Block block = ReadBlock(Data, b);
        const char* axis[3] = {"", "Ｘ", "Ｙ"};
        const int counts[3] = {0, block.nx, block.ny};
        for (int d = 1; d <= 2; ++d)
            if (counts[d] < 0 || counts[d] > MaxDivisions)
                Refuse(BlockName(b) + "の" + axis[d] + "方向の分割数は0から" + std::to_string(MaxDivisions) +
                       "までにしてください。");
        bool finite = true;
        for (int k = 1; k <= 4; ++k) finite = finite && std::isfinite(block.corner[k].x) && std::isfinite(block.corner[k].y);
        for (int d = 1; d <= 2; ++d)
            for (int i = 1; i <= counts[d] + 1; ++i)
                finite = finite && std::isfinite(Data.DivLower(b, i, d)) && std::isfinite(Data.DivUpper(b, i, d));
        if (!finite) Refuse(BlockName(b) + "の座標の値が不正です。");
        elements += block.ElementCount();
        blocks.push_back(block);
    }
    if (elements > Data.MaxElement)
        Refuse("要素数が" + std::to_string(Data.MaxElement) + "を超えます。分割数を減らしてください。");
    if (elements == 0) Refuse(noElement);
    return blocks;
}

// Where y division line a-b crosses x division line c-d.  A level y line is
// taken at its height at x = 0 and a plumb x line at its lower end; nothing
// when the lines give no single crossing.
std::optional<Point> Crossing(Point a, Point b, Point c, Point d) {
    if (b.x == a.x) return std::nullopt;
    const bool level = std::abs(b.y - a.y) < kStraightTolerance;
    const bool plumb = std::abs(d.x - c.x) < kStraightTolerance;
    const double m1 = (b.y - a.y) / (b.x - a.x);
    const double c1 = a.y - m1 * a.x;
    Point p;
    if (plumb) {
        p.x = c.x;
        p.y = level ? c1 : m1 * c.x + c1;
    } else {
        const double m2 = (d.y - c.y) / (d.x - c.x);
        const double c2 = c.y - m2 * c.x;
        if (level) {
            if (m2 == 0) return std::nullopt;
            p.x = (c1 - c2) / m2;
            p.y = c1;
        } else {
            if (m1 == m2) return std::nullopt;
            p.x = (c2 - c1) / (m1 - m2);
            p.y = m1 * p.x + c1;
        }
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return p;
}

// The nodes of one block, local node p = (nx + 1)(j - 1) + i at index p - 1.
std::vector<Point> BlockNodes(const ProgramData& Data, const Block& block) {
    const int b = block.number;
    const Point A = block.corner[1], B = block.corner[2], C = block.corner[3], D = block.corner[4];
    const int nx = block.nx, ny = block.ny;
    if (nx > 0 && (B.x == A.x || C.x == D.x))
        Refuse(BlockName(b) + "の辺ＡＢか辺ＤＣにＸ方向の幅がないため、Ｘ方向に分割できません。");
    if (ny > 0 && (D.y == A.y || C.y == B.y))
        Refuse(BlockName(b) + "の辺ＡＤか辺ＢＣにＹ方向の高さがないため、Ｙ方向に分割できません。");

    // The x division points lie on the sloping edges A-B and D-C, the y
    // division points on A-D and B-C; distances count from point 1 of each list.
    std::vector<double> lowerEdgeY(nx + 2), upperEdgeY(nx + 2), leftEdgeX(ny + 2), rightEdgeX(ny + 2);
    lowerEdgeY[1] = A.y;
    upperEdgeY[1] = D.y;
    for (int i = 2; i <= nx + 1; ++i) {
        lowerEdgeY[i] = A.y + (B.y - A.y) / (B.x - A.x) * (Data.DivLower(b, i, 1) - Data.DivLower(b, 1, 1));
        upperEdgeY[i] = D.y + (C.y - D.y) / (C.x - D.x) * (Data.DivUpper(b, i, 1) - Data.DivUpper(b, 1, 1));
    }
    leftEdgeX[1] = A.x;
    rightEdgeX[1] = B.x;
    for (int j = 2; j <= ny + 1; ++j) {
        leftEdgeX[j] = A.x + (D.x - A.x) / (D.y - A.y) * (Data.DivLower(b, j, 2) - Data.DivLower(b, 1, 2));
        rightEdgeX[j] = B.x + (C.x - B.x) / (C.y - B.y) * (Data.DivUpper(b, j, 2) - Data.DivUpper(b, 1, 2));
    }

    std::vector<Point> nodes;
    nodes.reserve(static_cast<std::size_t>(block.NodeCount()));
    for (int j = 1; j <= ny + 1; ++j) {
        const Point ya{leftEdgeX[j], Data.DivLower(b, j, 2)};
        const Point yb{rightEdgeX[j], Data.DivUpper(b, j, 2)};
        for (int i = 1; i <= nx + 1; ++i) {
            const Point xc{Data.DivLower(b, i, 1), lowerEdgeY[i]};
            const Point xd{Data.DivUpper(b, i, 1), upperEdgeY[i]};
            const std::optional<Point> p = Crossing(ya, yb, xc, xd);
            if (!p)
                Refuse(BlockName(b) + "の分割線が交わらない箇所があります。コーナー座標と分割座標を確認してください。");
            nodes.push_back(*p);
        }
    }
    return nodes;
}

void WriteNodeLine(std::ostream& out, int number, double x, double y) {
    WriteLine(out, FieldLine().Field(number, "###", 5).Field(x, "#0.00", 10).Field(y, "#0.00", 10));
}

void WriteElementLine(std::ostream& out, const MeshElement& element) {
    FieldLine line;
    line.Field(element.Label, "###", 5);
    for (int corner : element.Node) line.Field(corner, "###", 10);
    WriteLine(out, line);
}

// Union of nodes closer than the merge distance; every set is represented by
// its lowest number, so a chain of close nodes collapses onto its first node.
class NodeSets {
public:
    explicit NodeSets(int count) : parent_(static_cast<std::size_t>(count) + 1) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    int Root(int n) {
        while (parent_[n] != n) {
            parent_[n] = parent_[parent_[n]];
            n = parent_[n];
        }
        return n;
    }
    void Join(int a, int b) {
        a = Root(a);
        b = Root(b);
        if (a < b) parent_[b] = a;
        else if (b < a) parent_[a] = b;
    }

private:
    std::vector<int> parent_;
};

}  // namespace

bool CoordinateHeld(double v) {
    if (!std::isfinite(v)) return false;
    const double kept = LeadingNumber(FormatNumber(v, "#0.00"));
    return quantity::Coordinate.Holds(kept) && deck_field::Coordinate.Holds(kept) &&
           deck_field::GaussCoordinate.Holds(kept);
}

std::string CoordinateRangeText() { return RangeText(quantity::Coordinate); }

GeneratedMesh GenerateMesh(const ProgramData& Data) {
    const std::vector<Block> blocks = CheckedBlocks(Data);

    // The per-block files.
    int totalNodes = 0, totalElements = 0;
    for (const Block& block : blocks) {
        totalNodes += block.NodeCount();
        totalElements += block.ElementCount();
    }
    std::ostringstream nodeOut, elementOut;
    WriteLine(nodeOut, FieldLine().Field(totalNodes, "###", 5));
    WriteLine(elementOut, FieldLine().Field(totalElements, "###", 5));
    std::vector<int> elementBlock(static_cast<std::size_t>(totalElements) + 1);
    std::vector<int> nodeBlock(static_cast<std::size_t>(totalNodes) + 1);
    int nodeOffset = 0, elementOffset = 0;
    for (const Block& block : blocks) {
        const std::vector<Point> nodes = BlockNodes(Data, block);
        for (int p = 1; p <= block.NodeCount(); ++p) {
            WriteNodeLine(nodeOut, nodeOffset + p, nodes[p - 1].x, nodes[p - 1].y);
            nodeBlock[nodeOffset + p] = block.number;
        }
        for (int j = 1; j <= block.ny; ++j)
            for (int i = 1; i <= block.nx; ++i) {
                const int p = nodeOffset + (block.nx + 1) * (j - 1) + i;
                MeshElement element;
                element.Label = elementOffset + block.nx * (j - 1) + i;
                element.Node = {p, p + 1, p + block.nx + 2, p + block.nx + 1};
                elementBlock[element.Label] = block.number;
                WriteElementLine(elementOut, element);
            }
        nodeOffset += block.NodeCount();
        elementOffset += block.ElementCount();
    }

    GeneratedMesh mesh;
    mesh.BlockNodeText = nodeOut.str();
    mesh.BlockElementText = elementOut.str();

    // From here on the coordinates are those of the node file, with two
    // decimals, so that what is merged is what was written.
    std::istringstream nodeIn(mesh.BlockNodeText), elementIn(mesh.BlockElementText);
    FreeFormatReader nodeReader(nodeIn), elementReader(elementIn);
    const int nodeCount = nodeReader.Int();
    const int elementCount = elementReader.Int();
    std::vector<Point> nodes(static_cast<std::size_t>(nodeCount) + 1);
    for (int n = 1; n <= nodeCount; ++n) {
        nodeReader.Int();  // the node number, always n
        nodes[n].x = nodeReader.Number();
        nodes[n].y = nodeReader.Number();
        // Corners and typed points are held to the decks' coordinates where
        // they are typed; division lines that cross far outside their block
        // would still give a node the thermal deck cannot hold.
        if (!CoordinateHeld(nodes[n].x) || !CoordinateHeld(nodes[n].y))
            Refuse(BlockName(nodeBlock[n]) + "に、座標が " + CoordinateRangeText() +
                   " (mm) の範囲を越える節点ができます。コーナー座標と分割座標を確認してください。");
    }
    std::vector<MeshElement> elements(static_cast<std::size_t>(elementCount));
    for (MeshElement& element : elements) {
        element.Label = elementReader.Int();
        for (int& corner : element.Node) corner = elementReader.Int();
    }

    // Nodes of one block are never merged when there is only one block.
    NodeSets sets(nodeCount);
    if (blocks.size() > 1) {
        for (int i = 1; i < nodeCount; ++i)
            for (int k = i + 1; k <= nodeCount; ++k) {
                const double dx = nodes[k].x - nodes[i].x;
                if (std::abs(dx) >= MergeDistance) continue;  // the distance cannot be smaller
                const double dy = nodes[k].y - nodes[i].y;
                if (std::sqrt(dx * dx + dy * dy) < MergeDistance) sets.Join(i, k);
            }
    }
    std::vector<int> newNumber(static_cast<std::size_t>(nodeCount) + 1);
    int survivors = 0;
    for (int n = 1; n <= nodeCount; ++n) {
        const int root = sets.Root(n);
        if (root == n) {
            newNumber[n] = ++survivors;
            mesh.Nodes.push_back({nodes[n].x, nodes[n].y});
        } else {
            mesh.MergedPairs.push_back({root, n});
        }
    }
    std::sort(mesh.MergedPairs.begin(), mesh.MergedPairs.end(), [](const MergedPair& a, const MergedPair& b) {
        return a.Survivor != b.Survivor ? a.Survivor < b.Survivor : a.Duplicate < b.Duplicate;
    });
    if (survivors > Data.MaxNode)
        Refuse("節点数が" + std::to_string(Data.MaxNode) + "を超えます。分割数を減らしてください。");

    for (MeshElement& element : elements) {
        for (int& corner : element.Node) corner = newNumber[sets.Root(corner)];
        const auto& c = element.Node;
        const bool repeated = c[0] == c[1] || c[0] == c[2] || c[0] == c[3] || c[1] == c[2] || c[1] == c[3] ||
                              c[2] == c[3];
        const MeshNode& p1 = mesh.Nodes[c[0] - 1];
        const MeshNode& p2 = mesh.Nodes[c[1] - 1];
        const MeshNode& p3 = mesh.Nodes[c[2] - 1];
        const MeshNode& p4 = mesh.Nodes[c[3] - 1];
        // Twice the area: the cross product of the diagonals, positive
        // counter-clockwise.  Descending division points give clockwise
        // elements, which the analyses take as they are; an element without
        // area they cannot use.
        const double area2 = (p3.X - p1.X) * (p4.Y - p2.Y) - (p4.X - p2.X) * (p3.Y - p1.Y);
        const int b = elementBlock[element.Label];
        if (repeated || !(std::fabs(area2) > kNoArea))
            Refuse(BlockName(b) + "に面積のない要素ができます。分割座標が重なっていないか確認してください。");
    }
    mesh.Elements = std::move(elements);

    std::ostringstream meshOut;
    WriteLine(meshOut, FieldLine()
                           .Field(static_cast<double>(mesh.Nodes.size()), "###", 5)
                           .Field(static_cast<double>(mesh.Elements.size()), "###", 5));
    for (std::size_t n = 0; n < mesh.Nodes.size(); ++n)
        WriteNodeLine(meshOut, static_cast<int>(n) + 1, mesh.Nodes[n].X, mesh.Nodes[n].Y);
    for (const MeshElement& element : mesh.Elements) WriteElementLine(meshOut, element);
    mesh.ElementMeshText = meshOut.str();
    return mesh;
}

void CreateMesh(ProgramData& Data) {
    if (Data.ProjectBase.empty()) throw RunTimeError(Err::BadFileName);
    const GeneratedMesh mesh = GenerateMesh(Data);
    {
        // The three files replace the old ones together or not at all.
        StagedFiles files;
        files.Open(Data.ProjectBase + ".wno") << mesh.BlockNodeText;
        files.Open(Data.ProjectBase + ".wel") << mesh.BlockElementText;
        files.Open(Data.ProjectBase + ".wme") << mesh.ElementMeshText;
        files.Commit();
    }
    // Allocated before anything is stored, so that the data block changes whole or not at all.
    Array<double> nodeX, nodeY;
    Array<int> elementNode, elementLift;
    Array<double> liftData;
    nodeX.ReDim(Data.MaxNode);
    nodeY.ReDim(Data.MaxNode);
    elementNode.ReDim(Data.MaxElement, 4);
    elementLift.ReDim(Data.MaxElement);
    liftData.ReDim(Data.MaxLift, 7);
    for (std::size_t n = 0; n < mesh.Nodes.size(); ++n) {
        nodeX(static_cast<int>(n) + 1) = mesh.Nodes[n].X;
        nodeY(static_cast<int>(n) + 1) = mesh.Nodes[n].Y;
    }
    for (const MeshElement& element : mesh.Elements)
        for (int k = 1; k <= 4; ++k) elementNode(element.Label, k) = element.Node[k - 1];

    Data.NodeCount = static_cast<int>(mesh.Nodes.size());
    Data.ElementCount = static_cast<int>(mesh.Elements.size());
    Data.NodeX = std::move(nodeX);
    Data.NodeY = std::move(nodeY);
    Data.ElementNode = std::move(elementNode);
    Data.ElementLift = std::move(elementLift);
    Data.LiftData = std::move(liftData);
}
