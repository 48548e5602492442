// The standard .NET serializer (BinaryFormatter) decoding the same 5000-row table as bench-nrbf's DecodeTable:
// the same classes, field names, field order and values, so both read streams of the same shape and size.
// Prints the stream's size and the min, median and max of REPS timed decodes after three warm-up ones.
//   mono TableDecode.exe [REPS] [OUT_FILE]   (OUT_FILE: the written stream, for our own reader to check)
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Bench {
public enum Kind { A, B, C }
[Serializable] public struct Cell { public string Value; }
[Serializable] public class Row {
    public int Id; public Kind Kind; public string Name; public string Icon;
    public int I0, I1, I2, I3, I4, I5, I6, I7, I8, I9;
    public float F0, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11;
    public Cell C0, C1, C2, C3, C4, C5;
}
[Serializable] public class Table : List<Row> {}

public static class Program {
    static Table Make(int rows) {
        var t = new Table();
        for (int r = 0; r < rows; ++r) {
            var row = new Row { Id = r, Kind = (Kind)(r % 3), Name = "Row name number " + r, Icon = "icon_" + (r % 50) };
            int[] I = new int[10]; for (int i = 0; i < 10; ++i) I[i] = r * i - 7;
            row.I0 = I[0]; row.I1 = I[1]; row.I2 = I[2]; row.I3 = I[3]; row.I4 = I[4];
            row.I5 = I[5]; row.I6 = I[6]; row.I7 = I[7]; row.I8 = I[8]; row.I9 = I[9];
            float[] F = new float[12]; for (int i = 0; i < 12; ++i) F[i] = (float)r / (float)(i + 1);
            row.F0 = F[0]; row.F1 = F[1]; row.F2 = F[2]; row.F3 = F[3]; row.F4 = F[4]; row.F5 = F[5];
            row.F6 = F[6]; row.F7 = F[7]; row.F8 = F[8]; row.F9 = F[9]; row.F10 = F[10]; row.F11 = F[11];
            Cell[] C = new Cell[6]; for (int i = 0; i < 6; ++i) C[i].Value = r + ";" + i + ";-1";
            row.C0 = C[0]; row.C1 = C[1]; row.C2 = C[2]; row.C3 = C[3]; row.C4 = C[4]; row.C5 = C[5];
            t.Add(row);
        }
        return t;
    }
    public static void Main(string[] args) {
        int reps = args.Length > 0 ? int.Parse(args[0]) : 20;
        var bf = new BinaryFormatter();
        var ms = new MemoryStream();
        bf.Serialize(ms, Make(5000));
        byte[] bytes = ms.ToArray();
        if (args.Length > 1) File.WriteAllBytes(args[1], bytes);
        // Warm up: the serializer's type caches and the JIT.
        for (int i = 0; i < 3; ++i) bf.Deserialize(new MemoryStream(bytes));
        var times = new List<double>();
        for (int i = 0; i < reps; ++i) {
            var sw = Stopwatch.StartNew();
            var t = (Table)bf.Deserialize(new MemoryStream(bytes));
            sw.Stop();
            if (t.Count != 5000) throw new Exception("bad count");
            times.Add(sw.Elapsed.TotalMilliseconds);
        }
        times.Sort();
        Console.WriteLine("bytes {0} min {1:F2} median {2:F2} max {3:F2} ms", bytes.Length, times[0], times[times.Count / 2], times[times.Count - 1]);
    }
}
}
