-- The print menu of the orders register ("Wydruki zamówień..."): the order
-- on its scenario, and a group of further prints.
INSERT IGNORE INTO sys_menu (GUID, parentGUID, miejsceguid, caption, scenario, lp) VALUES
  ('{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3101}', '', '{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3000}', 'Zamówienie', 'STZTMGZM_ZM', 1),
  ('{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3102}', '', '{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3000}', 'Inne wydruki', '', 2),
  ('{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3103}', '{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3102}',
      '{B7C3F0A2-3000-4E21-9C1D-5A0D0E2A3000}', 'Zamówienie (kopia do archiwum)', 'STZTMGZM_ZM', 1);
