CREATE OR REPLACE PROCEDURE _trz_orders_find(IN p_kontr VARCHAR(38), IN p_date DATE)
  READS SQL DATA SQL SECURITY DEFINER
  -- This session's _trz_orders made anew: for each tranche (0..3) the
  -- customer's order (kind 27) of the counterparty p_kontr due on p_date
  -- that carries the tranche, the first one entered when there are more;
  -- only orders the session's person sees (_zmng_widoczne) and that are
  -- still open (not realised, cancelled or closed: status 2, 4, 8), in
  -- their current version.
  -- Internal: called by zelto_transze_tool; it only reads.
BEGIN
  DROP TEMPORARY TABLE IF EXISTS _trz_orders;
  CREATE TEMPORARY TABLE _trz_orders (
    d INT NOT NULL PRIMARY KEY,
    GUID VARCHAR(38) NOT NULL,
    wersja INT NOT NULL,
    ugrpGUID VARCHAR(38) NOT NULL DEFAULT '',
    idnuser VARCHAR(50) NOT NULL DEFAULT ''
  ) ENGINE=MEMORY;
  INSERT INTO _trz_orders (d, GUID, wersja, ugrpGUID, idnuser)
    SELECT h.transza_zamow, h.GUID, h.wersja, h.ugrpGUID, h.idnuser
      FROM @AUTH@.zmng h
      JOIN (SELECT transza_zamow, MIN(idn) AS idn FROM @AUTH@.zmng
             WHERE kontrGUID = IFNULL(p_kontr, '') AND rodzaj = 27 AND terminrealizacji = p_date
               AND transza_zamow BETWEEN 0 AND 3 AND status NOT IN (2, 4, 8) AND _zmng_widoczne(ugrpGUID) = 1
             GROUP BY transza_zamow) f ON f.idn = h.idn;
END
