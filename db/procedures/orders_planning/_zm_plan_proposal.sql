CREATE OR REPLACE PROCEDURE _zm_plan_proposal()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The proposal of every customer marked in this session's
  -- t_plan_wyjazdy_kontrah into t_plan_wyjazdy_zmng_zmpo, made anew: the
  -- lines of the current version of the customer's latest order as
  -- rewiry.after.apply found it (read again: a customer order of that
  -- customer the person sees), goods that still stand, marked, due on the
  -- customer's date; towrwagasuma the quantity times the goods' weight.
  -- Internal: called by zelto_zmng_wyjazdy.
BEGIN
  DELETE FROM t_plan_wyjazdy_zmng_zmpo;
  INSERT IGNORE INTO t_plan_wyjazdy_zmng_zmpo (GUID_zmpo, GUID_rewir, WyjazdGUID, GUID_zmng, KontrGUID, IdnTowr,
                                               towrsymb, towrnazwa, ilosc, towrwaga, towrwagasuma, Uwagi, checked,
                                               TerminRealizacji, ost_sprzedaz)
    SELECT p.GUID, k.GUID_rewir, '', z.GUID, z.kontrGUID, p.idntowr, LEFT(g.symbol, 150), LEFT(g.nazwa, 200),
           p.ilosc, g.waga, ROUND(p.ilosc * g.waga, 6), '', 1, k.TerminRealizacji, z.terminrealizacji
      FROM t_plan_wyjazdy_kontrah k
      JOIN @AUTH@.zmng z ON z.GUID = k.GUID_zmng AND z.kontrGUID = k.GUID AND z.rodzaj = 27
      JOIN @AUTH@.zmpo p ON p.idnng = z.GUID AND p.wersja = z.wersja AND p.ilosc > 0
      JOIN @AUTH@.TowrNg g ON g.GUID = p.idntowr AND g.deleted = 0
     WHERE k.Checked = 1 AND _zmng_widoczne(z.ugrpGUID)
     ORDER BY k.numer_na_trasie, k.GUID, p.lp, p.idn;
END
