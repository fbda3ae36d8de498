CREATE OR REPLACE PROCEDURE _zmng_after_apply(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- After an order's save, in the save's transaction: the order's figures
  -- from the lines of its current version, as the server counts them (the
  -- number of lines, the realised lines SUM(zrealizowano = ilosc), the net,
  -- gross and currency totals, the weight), and its lines' stock booked
  -- (_zmng_stock_book). The figures are the server's: whatever a station
  -- wrote there is replaced. Nothing for an unknown order.
  -- Called by zelto_ng_tools('ZMNG.after.apply') with the caller's rights;
  -- it changes nothing but what the server counts, so any caller may run it.
body: BEGIN
  DECLARE v_idn, v_wersja INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    CALL _opng_mark_road(IFNULL(p_guid, ''), 0);
    RESIGNAL;
  END;
  SELECT MAX(idn) INTO v_idn FROM @AUTH@.zmng WHERE GUID = p_guid;
  IF v_idn IS NULL THEN
    LEAVE body;
  END IF;
  SELECT wersja INTO v_wersja FROM @AUTH@.zmng WHERE idn = v_idn FOR UPDATE;
  CALL _opng_mark_road(p_guid, 1);
  UPDATE @AUTH@.zmng h
    JOIN (SELECT COUNT(*) AS n, IFNULL(SUM(IFNULL(zrealizowano = ilosc, 0)), 0) AS r,
                 IFNULL(SUM(wartnet), 0) AS net, IFNULL(SUM(wartnetWal), 0) AS netw,
                 IFNULL(SUM(wartbrt), 0) AS brt, IFNULL(SUM(wartbrtWal), 0) AS brtw, IFNULL(SUM(waga), 0) AS w
            FROM @AUTH@.zmpo WHERE idnng = p_guid AND wersja = v_wersja) t
     SET h.ilepoz = t.n, h.ilepozzreal = t.r, h.netto = t.net, h.nettoWal = t.netw, h.brutto = t.brt,
         h.bruttowal = t.brtw, h.waga = t.w
   WHERE h.idn = v_idn;
  CALL _opng_mark_road(p_guid, 0);
  CALL _zmng_stock_book(p_guid, 0);
END
