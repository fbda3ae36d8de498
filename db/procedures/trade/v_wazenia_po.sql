CREATE OR REPLACE SQL SECURITY DEFINER VIEW v_wazenia_po AS
  -- One row per weighing with what the weighing lists show: the trip's
  -- departure, vehicle, trailer and driver (own fleet or another firm's
  -- texts), who weighed, the weights, the linked document's numbers and
  -- quantity, the order's number and the user group's name. The *_str
  -- columns are the dates as the lists show them. The rows are those of the
  -- user groups of the session's person, as for the trips (v_crm_spedycje);
  -- the program's account reads the weighings through this view only.
  SELECT w.idn AS IDN,
         s.DataWyjazdu,
         DATE_FORMAT(s.DataWyjazdu, '%Y-%m-%d %H:%i') AS Czas_wyj_str,
         (w.W1_AT IS NOT NULL) + (w.W2_AT IS NOT NULL) AS Pomiary,
         IF(s.Veh_GUID <> '', IFNULL(v1.Nr_rej, ''), IFNULL(s.nr_rej, '')) AS VEH1_Str,
         w.W1_AT,
         DATE_FORMAT(w.W1_AT, '%Y-%m-%d %H:%i') AS W1_AT_str,
         IFNULL((SELECT CONCAT_WS(' ', NULLIF(o.Nazwisko, ''), NULLIF(o.imiona, '')) FROM osoby o
                  WHERE o.GUID = w.W1_OsobaGUID AND w.W1_OsobaGUID <> '' LIMIT 1), '') AS W1_Osoba,
         IF(s.Veh_GUID_2 <> '', IFNULL(v2.Nr_rej, ''), IFNULL(s.nr_rej_2, '')) AS VEH2_Str,
         w.W2_AT,
         DATE_FORMAT(w.W2_AT, '%Y-%m-%d %H:%i') AS W2_AT_str,
         IFNULL((SELECT CONCAT_WS(' ', NULLIF(o.Nazwisko, ''), NULLIF(o.imiona, '')) FROM osoby o
                  WHERE o.GUID = w.W2_OsobaGUID AND w.W2_OsobaGUID <> '' LIMIT 1), '') AS W2_Osoba,
         w.State,
         IF(s.Veh_GUID <> '', IFNULL(v1.Opis, ''), IF(s.nr_rej <> '', 'Pojazd obcy', '')) AS Samochod_Info,
         IF(s.KierowcaGUID <> '', IFNULL((SELECT CONCAT_WS(' ', NULLIF(o.Nazwisko, ''), NULLIF(o.imiona, '')) FROM osoby o
                                        WHERE o.GUID = s.KierowcaGUID LIMIT 1), ''),
            IFNULL(s.kierowca_info, '')) AS Kierowca,
         IFNULL(kh.nazwa, '') AS KontrahNazwa,
         IFNULL(d.nrdokmag, '') AS NrdokMag,
         IFNULL(z.nrzamw, '') AS nrzamw,
         CASE w.State WHEN 'W1' THEN 'Oczekuje na drugie ważenie' WHEN 'END' THEN 'Zakończone'
                      WHEN 'CANCEL' THEN 'Anulowane' ELSE w.State END AS StateInfStr,
         w.W1 AS WagaPrzed,
         IF(w.W2_AT IS NULL, NULL, w.W2) AS WagaPo,
         IF(w.W2_AT IS NULL, NULL, ABS(w.W2 - w.W1)) AS WagaNetto,
         w.Towar,
         (SELECT SUM(p.ilosc) FROM oppo p WHERE w.IdnOper <> 0 AND p.idnoper = w.IdnOper) AS oppo_Ilosc,
         IFNULL((SELECT CONCAT_WS(' ', NULLIF(g.idnuser, ''), NULLIF(g.Imie1, ''), NULLIF(g.Nazwisko, '')) FROM osoby g
                  WHERE g.GUID = w.ugrpguid AND w.ugrpguid <> '' LIMIT 1), '') AS ugrp,
         w.ctx,
         w.IdnOper,
         w.IdnNg,
         w.FId,
         w.idn AS W_ID,
         IFNULL(s.Veh_GUID_2, '') AS Veh_GUID_2,
         w.KontrGUID,
         IFNULL(s.KierowcaGUID, '') AS KierowcaGUID,
         IFNULL(s.Veh_GUID, '') AS Veh_GUID,
         w.ugrpguid,
         w.Last_At
    FROM wazenia_po w
    LEFT JOIN crm_spedycje s ON s.commisionGUID = w.FId
    LEFT JOIN erp_vehicles v1 ON v1.GUID = s.Veh_GUID AND s.Veh_GUID <> ''
    LEFT JOIN erp_vehicles v2 ON v2.GUID = s.Veh_GUID_2 AND s.Veh_GUID_2 <> ''
    LEFT JOIN kontrah kh ON kh.GUID = w.KontrGUID AND w.KontrGUID <> ''
    LEFT JOIN opng d ON d.idn = w.IdnOper AND w.IdnOper <> 0
    LEFT JOIN zmng z ON z.idn = w.IdnNg AND w.IdnNg <> 0
   WHERE EXISTS (SELECT 1 FROM @AUTH@.grupy_osob g WHERE g.grupaGUID = w.ugrpguid AND w.ugrpguid <> ''
                   AND g.osobaGUID = _sys_session_person());
