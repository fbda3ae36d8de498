CREATE OR REPLACE PROCEDURE _zm_plan_unserved_customers()
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The customers the unserved lists may hold, made anew in _zmpl_unserved_k:
  -- every customer on a district the person sees (once, on the first
  -- district by name) with its visible customer orders' latest due date
  -- (prev), latest issue date (issued) and the latest due date before today
  -- of an order with a line not realised yet (open_due).
  -- Internal: called by _zm_plan_unserved.
BEGIN
  DECLARE v_today DATE DEFAULT DATE(_sys_now());
  DROP TEMPORARY TABLE IF EXISTS _zmpl_unserved_k;
  CREATE TEMPORARY TABLE _zmpl_unserved_k (
    KontrGUID VARCHAR(38) NOT NULL PRIMARY KEY, Symbol VARCHAR(38) NOT NULL, Nazwa VARCHAR(250) NOT NULL,
    Rewir_Nazwa VARCHAR(150) NOT NULL, numer_na_trasie INT NOT NULL, AdresDostawy VARCHAR(255) NOT NULL,
    prev DATE NULL, issued DATE NULL, open_due DATE NULL
  ) ENGINE=MEMORY;
  INSERT IGNORE INTO _zmpl_unserved_k (KontrGUID, Symbol, Nazwa, Rewir_Nazwa, numer_na_trasie, AdresDostawy)
    SELECT k.GUID, LEFT(k.symbol, 38), LEFT(k.nazwa, 250), LEFT(CONCAT(r.Symbol, ' - ', r.Nazwa), 150),
           l.numer_na_trasie, LEFT(l.Nazwa, 255)
      FROM @AUTH@.erp_area_nodes r
      JOIN @AUTH@.erp_area_nodes l ON l.ParentGUID = r.GUID AND l.Type = 'LOC' AND l.deleted = 0
      JOIN @AUTH@.kontrah k ON k.GUID = l.KontrGUID
     WHERE r.Type = 'REW' AND r.deleted = 0 AND _zmng_widoczne(r.ugrpGUID)
     ORDER BY r.Nazwa, r.GUID, l.numer_na_trasie, l.GUID;
  UPDATE _zmpl_unserved_k c
    JOIN (SELECT z.kontrGUID, MAX(z.terminrealizacji) AS prev, MAX(z.datawystaw) AS issued,
                 MAX(IF(z.terminrealizacji < v_today
                          AND EXISTS (SELECT 1 FROM @AUTH@.zmpo p WHERE p.idnng = z.GUID AND p.wersja = z.wersja
                                         AND p.zrealizowano < p.ilosc), z.terminrealizacji, NULL)) AS open_due
            FROM @AUTH@.zmng z
           WHERE z.rodzaj = 27 AND z.status <> 4 AND _zmng_widoczne(z.ugrpGUID)
           GROUP BY z.kontrGUID) h ON h.kontrGUID = c.KontrGUID
     SET c.prev = h.prev, c.issued = h.issued, c.open_due = h.open_due;
END
