CREATE OR REPLACE PROCEDURE _zm_plan_customers()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The customers of the districts marked in this session's
  -- t_plan_wyjazdy_rewiry (only districts the person sees; a date the user
  -- left empty or out of range is the plan's day) into
  -- t_plan_wyjazdy_kontrah, made anew, every one marked; the proposal
  -- table emptied. A customer on two marked districts stands once, on the
  -- first by name. History: the customer orders (27) due in the weeks
  -- before the plan's day (8, or 2 for the short-term range) that the
  -- person sees; the latest of them is the proposal's source.
  -- Internal: called by zelto_zmng_wyjazdy.
BEGIN
  DECLARE v_day DATE;
  DECLARE v_weeks INT;
  DECLARE EXIT HANDLER FOR 1146
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Planowanie nie zostało rozpoczęte (planowanie.zamowien.init).';
  SELECT MAX(CAST(Dzien AS DATE)), IF(MAX(Zakres) = 1, 2, 8) INTO v_day, v_weeks FROM t_plan_wyjazdy_param;
  DELETE FROM t_plan_wyjazdy_kontrah;
  DELETE FROM t_plan_wyjazdy_zmng_zmpo;
  IF v_day IS NULL OR v_day < '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Planowanie nie zostało rozpoczęte (planowanie.zamowien.init).';
  END IF;
  INSERT IGNORE INTO t_plan_wyjazdy_kontrah (GUID, GUID_rewir, GUID_zmng, Checked, Nazwa, Symbol, Nast_Week,
                                             Oddzial_Nazwa, TerminRealizacji, iloscZam, AdresDostawy,
                                             numer_na_trasie, kolor, ugrpguid)
    SELECT k.GUID, r.GUID, IFNULL(h.src, ''), 1, LEFT(k.nazwa, 200), LEFT(k.symbol, 150), WEEK(d.termin, 3),
           LEFT(IFNULL(o.Nazwa, ''), 150), d.termin, IFNULL(h.n, 0), LEFT(l.Nazwa, 255), l.numer_na_trasie,
           IF(EXISTS (SELECT 1 FROM @AUTH@.zmng z WHERE z.kontrGUID = k.GUID AND z.rodzaj = 27
                         AND z.terminrealizacji = d.termin AND z.status <> 4 AND _zmng_widoczne(z.ugrpGUID)), 'red', ''),
           r.ugrpGUID
      FROM (SELECT t.GUID, IF(t.TerminRealizacji IS NULL OR t.TerminRealizacji < '1900-01-01'
                                OR t.TerminRealizacji > v_day + INTERVAL 1 YEAR, v_day, t.TerminRealizacji) AS termin,
                   t.Nazwa
              FROM t_plan_wyjazdy_rewiry t WHERE t.checked = 1) d
      JOIN @AUTH@.erp_area_nodes r ON r.GUID = d.GUID AND r.Type = 'REW' AND r.deleted = 0
      JOIN @AUTH@.erp_area_nodes l ON l.ParentGUID = r.GUID AND l.Type = 'LOC' AND l.deleted = 0
      JOIN @AUTH@.kontrah k ON k.GUID = l.KontrGUID
      LEFT JOIN @AUTH@.erp_area_nodes o ON o.GUID = r.ParentGUID
      LEFT JOIN (SELECT z.kontrGUID, COUNT(*) AS n,
                        SUBSTRING_INDEX(GROUP_CONCAT(z.GUID ORDER BY z.terminrealizacji DESC, z.idn DESC), ',', 1) AS src
                   FROM @AUTH@.zmng z
                  WHERE z.rodzaj = 27 AND z.status <> 4 AND z.terminrealizacji < v_day
                    AND z.terminrealizacji >= v_day - INTERVAL v_weeks WEEK AND _zmng_widoczne(z.ugrpGUID)
                  GROUP BY z.kontrGUID) h ON h.kontrGUID = k.GUID
     WHERE _zmng_widoczne(r.ugrpGUID)
     ORDER BY d.Nazwa, l.numer_na_trasie, k.symbol;
END
